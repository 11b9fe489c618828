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

class TopNineForm : public QDialog
{
    Q_OBJECT
public:
    explicit TopNineForm(ProgramState &state, QWidget *parent = nullptr);

    // The names as they stand in the groups now, places 1 to 9.
    QStringList groupedNames() const;
    QString favourite() const { return favourite_; }
    QString word() const { return word_; }

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void takePupilName();
    void boyOrGirl(bool boy);
    void askForNames();
    void takeFavouriteName();
    void answer(int group);
    void showFavourite();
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

    QWidget *stage_ = nullptr;
    QFrame *greetingPanel_ = nullptr;
    QLabel *greetingText_ = nullptr;
    QLineEdit *pupilEdit_ = nullptr;
    QPushButton *leaveGreetingButton_ = nullptr;
    QFrame *boyOrGirlPanel_ = nullptr;
    QLabel *boyOrGirlText_ = nullptr;
    QPushButton *leaveBoyOrGirlButton_ = nullptr;
    QFrame *thanksPanel_ = nullptr;
    QLabel *thanksText_ = nullptr;
    QPushButton *continueButton_ = nullptr;
    QPushButton *leaveThanksButton_ = nullptr;
    QFrame *namesPanel_ = nullptr;
    QLabel *namesTitleLabel_ = nullptr;
    std::array<QLabel *, 9> numbers_{};
    std::array<QLabel *, 9> nameLabels_{};
    QLineEdit *nameEdit_ = nullptr;
    QPushButton *leaveNamesButton_ = nullptr;
    QFrame *groupsPanel_ = nullptr;
    QLabel *groupQuestionLabel_ = nullptr;
    QLabel *pressNumberLabel_ = nullptr;
    std::array<QFrame *, 3> groups_{};
    std::array<QLabel *, 9> groupNameLabels_{};
    QPushButton *leaveGroupsButton_ = nullptr;
    QLabel *backdrop_ = nullptr;
    QLabel *favouriteIntroLabel_ = nullptr;
    QLabel *favouriteLabel_ = nullptr;
    QPushButton *leaveAnswerButton_ = nullptr;
};

} // namespace reading
