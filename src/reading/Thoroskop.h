#pragma once
// The horoscope: a sign picked from the list or on the zodiac board gives
// seven lines drawn from the sign's stock and its three closing lines, with
// a word list beside them; it can be printed on A4.
#include <QDialog>
#include <QStringList>
#include <random>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
struct ProgramState;

namespace reading {

class ZodiacBoard;

class Thoroskop : public QDialog
{
    Q_OBJECT
public:
    explicit Thoroskop(ProgramState &state, QWidget *parent = nullptr);

    int markedSign() const { return marked_; }
    QStringList horoscope() const { return horoscope_; }
    // A click on the board at a point of the board's own picture (690 × 475).
    void clickBoard(const QPoint &boardPoint);
    // The word-list lines as shown: English, a tab, Swedish.
    QStringList wordList() const;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void ListBox3Click(int sign);
    void Horoscoptext();
    void Button1Click();
    void Button3Click();
    void Button2Click();
    void BitBtn1Click();
    void resizeHoroscope(int width);

    ProgramState &state_;
    int pc_ = 100;
    int marked_ = 0;
    int panelWidth_ = 0; // the horoscope's width without the word list
    QStringList horoscope_;
    std::mt19937 random_;

    QWidget *Stage = nullptr;
    ZodiacBoard *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QTreeWidget *ListBox3 = nullptr;
    QPushButton *Button4 = nullptr;
    QFrame *Panel1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *Button1 = nullptr;
    QFrame *ordlista = nullptr;
    QPlainTextEdit *Memo2 = nullptr;
    QPushButton *Button2 = nullptr;
};

} // namespace reading
