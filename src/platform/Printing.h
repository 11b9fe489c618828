#pragma once
// The printer seam. The program prints through the system print dialog; tests
// and `--print-to-pdf DIR` print to PDF files without a dialog. The forms that
// print (manual, worksheets, protocol, crazy text, horoscope) draw on the
// QPrinter this hands them, in the pixels of its printable area on A4 paper.
#include <QString>
#include <QStringList>
#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;
class QWidget;

namespace platform {

// A4 in millimetres. Printed forms place their texts in whole millimetres of
// the page and turn them into printer pixels of the printable area, rounded
// to the nearest pixel or millimetre, halves to even; another paper size
// scales the millimetres to its page.
inline constexpr int kA4WidthMm = 210;
inline constexpr int kA4HeightMm = 297;
int roundHalfEven(double v);
int xMmToPixels(int pageWidthPixels, int mm);
int yMmToPixels(int pageHeightPixels, int mm);
int yPixelsToMm(int pageHeightPixels, int pixels);

class Printing
{
public:
    virtual ~Printing() = default;
    // The print dialog (printer, number of copies). False when the user
    // cancelled: nothing is to be printed. One dialog may serve several jobs.
    virtual bool choosePrinter(QWidget *parent) = 0;
    // The chosen printer, ready for the next print job: the job starts when a
    // QPainter begins on it. nullptr when no printer can take a job, and then
    // `problem` says why, in Swedish.
    virtual QPrinter *beginJob(QString &problem) = 0;
    // Called after the painter on the job has ended; `painted` tells whether
    // the painter ended well. Returns an empty text when the job came out,
    // else what went wrong, in Swedish, for the user.
    virtual QString endJob(QPrinter *printer, bool painted) = 0;
};

// Whether `path` holds a whole PDF document: not empty, and its end marker
// written (a full disk cuts the file short without telling the painter).
bool isCompletePdf(const QString &path);

// The system print dialog and a real printer, A4.
class DialogPrinting : public Printing
{
public:
    DialogPrinting();
    ~DialogPrinting() override;
    bool choosePrinter(QWidget *parent) override;
    QPrinter *beginJob(QString &problem) override;
    QString endJob(QPrinter *printer, bool painted) override;

private:
    QPrinter &printer();
    std::unique_ptr<QPrinter> printer_;
};

// Writes every print job as one PDF file with all its pages, DIR/vistra-001.pdf,
// vistra-002.pdf, …, without a dialog. A name is claimed by creating the file,
// so two programs printing into one folder never write over each other.
class PdfPrinting : public Printing
{
public:
    explicit PdfPrinting(const QString &folder);
    ~PdfPrinting() override;
    bool choosePrinter(QWidget *parent) override;
    QPrinter *beginJob(QString &problem) override;
    QString endJob(QPrinter *printer, bool painted) override;

    QString folder() const { return folder_; }
    // The files written so far, in the order of their jobs.
    QStringList files() const { return files_; }

    // Answers of the dialog that is not shown: true prints, false cancels;
    // an empty queue prints.
    std::deque<bool> dialogAnswers;
    int dialogsShown = 0;

private:
    // Creates the next free file; empty when the folder takes no file.
    QString claimFileName();

    QString folder_;
    int next_ = 1;
    std::vector<std::unique_ptr<QPrinter>> jobs_; // begun, not yet ended
    QStringList files_;
};

// One print job on the current printer: one document with all the pages of
// a print. Begins it, gives the painter, ends it (at the latest when it goes
// out of scope). A job that cannot start or does not come out is told to the
// user once, here, so no form can fail silently.
class PrintJob
{
public:
    // Copies::ByProgram: the program lays out every copy itself, as whole
    // sets, so the printer makes one copy of this document; the number asked
    // for is kept for the program (copiesAsked) and on the printer afterwards.
    enum class Copies { ByPrinter, ByProgram };
    // Landscape: the pages of this document lie on their side (a wide table);
    // the printer is upright again for the next job.
    enum class Orientation { Portrait, Landscape };
    explicit PrintJob(Copies copies = Copies::ByPrinter, Orientation orientation = Orientation::Portrait);
    ~PrintJob();
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    bool isActive() const;
    QPainter &painter() { return *painter_; }
    QPrinter *printer() const { return printer_; }
    // Starts the next page of the document; false (after its message) when
    // the printer takes no more.
    bool newPage();
    // Ends the document; false when it did not come out (the user was told).
    bool end();
    int copiesAsked() const { return std::max(1, copiesAsked_); }

private:
    void fail(const QString &detail);

    Printing *printing_ = nullptr;
    QPrinter *printer_ = nullptr;
    std::unique_ptr<QPainter> painter_;
    bool failed_ = false;
    int copiesAsked_ = 0; // restored on the printer at the end; 0: untouched
    bool turned_ = false; // the printer was turned to landscape for this job
};

Printing &printing();
// Installs `p` (not owned) and returns the previous one; nullptr restores the dialog.
Printing *setPrinting(Printing *p);
// From now on every print job of the run becomes a PDF file in `dir`
// (created when missing), without a dialog.
void usePdfPrinting(const QString &dir);

} // namespace platform
