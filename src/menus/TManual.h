#pragma once
// The manual window: the program's manual, a plain text file in DATA, shown
// full screen and printed whole or in the part the reader has marked.
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;
struct ProgramState;

namespace menus {

// A line of a printed page: its top in millimetres from the top of the sheet.
struct PrintedLine
{
    int topMm = 0;
    QString text;
};

struct PrintedPage
{
    int number = 0;
    QList<PrintedLine> lines;
};

// The pages of a printed manual, each a print job of its own. Lines start at
// `startMm`, one line height and a millimetre apart; the line that runs past
// 256 mm is printed once more at the top of the next page. No lines, no pages.
QList<PrintedPage> manualPages(const QStringList &lines, int startMm, int lineHeightMm);

// The lines of a text as a text box holds them: a final line break ends the
// last line rather than starting an empty one; an empty text has no lines.
QStringList textLines(const QString &text);

} // namespace menus

class TManual : public QDialog
{
    Q_OBJECT
public:
    explicit TManual(ProgramState &state, QWidget *parent = nullptr);
    ~TManual() override;

    // False when the manual file could not be read: the window then never shows.
    bool isOpen() const { return open_; }
    // Full screen and modal until closed; at once Rejected when the manual
    // could not be read.
    int exec() override;
    void setVisible(bool visible) override;

    void Button1Click(); // "Avbryt"
    void Button2Click(); // "Skriv ut"
    void Button3Click(); // "Skriv ut markerat"

protected:

private:
    bool FormCreate();
    void layOut();
    // Prints `lines` through the print dialog, one print job per page.
    void SkrivUt(const QStringList &lines, int startMm);

    ProgramState &state_;
    bool open_ = false;
    QLabel *Label1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPlainTextEdit *Memo2 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
};
