#pragma once
// Top nine: a mind-reading trick in English. The pupil types their name and
// nine favourite names, says twice in which group of three the favourite
// stands, and the program names the favourite.
#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
struct ProgramState;

namespace reading {

class Ttop9 : public QDialog
{
    Q_OBJECT
public:
    explicit Ttop9(ProgramState &state, QWidget *parent = nullptr);

    // The names as they stand in the groups now, places 1 to 9.
    QStringList groupedNames() const;
    QString favourite() const { return favourite_; }
    QString word() const { return word_; }

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Edit1KeyPress();
    void boyOrGirl(bool boy);
    void Button4Click();
    void Edit2KeyPress();
    void answer(int group);
    void SkrivDet();
    void showGroups();

    ProgramState &state_;
    int pc_ = 100;
    QString pupil_;
    QString word_;
    std::array<QString, 9> names_;   // in the order typed
    std::array<int, 9> places_{};    // the name number (0-based) at each place of the groups
    int next_ = 0;                   // the next name to type, 0-based
    int question_ = 0;               // 0: the first answer, 1: the second
    QString favourite_;

    QWidget *Stage = nullptr;
    QFrame *Panel1 = nullptr;
    QLabel *Memo1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *Button1 = nullptr;
    QFrame *Panel2 = nullptr;
    QLabel *Memo2 = nullptr;
    QPushButton *Button2 = nullptr;
    QFrame *Panel3 = nullptr;
    QLabel *Memo3 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *Button3 = nullptr;
    QFrame *Panel4 = nullptr;
    QLabel *Label11 = nullptr;
    std::array<QLabel *, 9> numbers_{};
    std::array<QLabel *, 9> nameLabels_{};
    QLineEdit *Edit2 = nullptr;
    QPushButton *Button5 = nullptr;
    QFrame *Panel5 = nullptr;
    QLabel *Label20 = nullptr;
    QLabel *Label21 = nullptr;
    std::array<QFrame *, 3> groups_{};
    std::array<QLabel *, 9> n_{};
    QPushButton *Button6 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *du = nullptr;
    QLabel *det = nullptr;
    QPushButton *Button7 = nullptr;
};

} // namespace reading
