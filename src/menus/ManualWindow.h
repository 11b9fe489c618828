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

// The pages of a printed manual. Lines start at `startMm`, one line height
// and a millimetre apart; after the line that runs past 256 mm the next line
// starts a new page, 4 mm from its top. Every line is printed once. No lines,
// no pages.
QList<PrintedPage> manualPages(const QStringList &lines, int startMm, int lineHeightMm);

// The lines of a text as a text box holds them: a final line break ends the
// last line rather than starting an empty one; an empty text has no lines.
QStringList textLines(const QString &text);

} // namespace menus

class ManualWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ManualWindow(ProgramState &state, QWidget *parent = nullptr);
    ~ManualWindow() override;

    // False when the manual file could not be read: the window then never shows.
    bool isOpen() const { return open_; }
    // Full screen and modal until closed; at once Rejected when the manual
    // could not be read.
    int exec() override;
    void setVisible(bool visible) override;

    void cancel(); // "Avbryt"
    void printAll(); // "Skriv ut"
    void printMarked(); // "Skriv ut markerat"

protected:

private:
    bool createControls();
    void layOut();
    // Prints `lines` through the print dialog, one print job per page.
    void printLines(const QStringList &lines, int startMm);

    ProgramState &state_;
    bool open_ = false;
    QLabel *titleLabel_ = nullptr;
    QPlainTextEdit *manualText_ = nullptr;
    QPlainTextEdit *markedText_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
    QPushButton *printButton_ = nullptr;
    QPushButton *printMarkedButton_ = nullptr;
};
