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

class HoroscopeForm : public QDialog
{
    Q_OBJECT
public:
    explicit HoroscopeForm(ProgramState &state, QWidget *parent = nullptr);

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
    void markSign(int sign);
    void showHoroscope();
    void closeHoroscope();
    void showWordList();
    void closeWordList();
    void printHoroscope();
    void resizeHoroscope(int width);

    ProgramState &state_;
    int pc_ = 100;
    int marked_ = 0;
    int panelWidth_ = 0; // the horoscope's width without the word list
    QStringList horoscope_;
    std::mt19937 random_;

    QWidget *stage_ = nullptr;
    ZodiacBoard *board_ = nullptr;
    QLabel *titleLabel_ = nullptr;
    QLabel *leftSymbolLabel_ = nullptr;
    QLabel *rightSymbolLabel_ = nullptr;
    QTreeWidget *signList_ = nullptr;
    QPushButton *quitButton_ = nullptr;
    QFrame *horoscopePanel_ = nullptr;
    QPlainTextEdit *horoscopeText_ = nullptr;
    QPushButton *wordListButton_ = nullptr;
    QPushButton *printButton_ = nullptr;
    QPushButton *leaveButton_ = nullptr;
    QFrame *wordListPanel_ = nullptr;
    QPlainTextEdit *wordListText_ = nullptr;
    QPushButton *leaveWordListButton_ = nullptr;
};

} // namespace reading
