#pragma once
// The printer seam. The program prints through the system print dialog; tests
// and `--print-to-pdf DIR` print to PDF files without a dialog. The forms that
// print (manual, worksheets, protocol, crazy text, horoscope) draw on the
// QPrinter this hands them, in the pixels of its printable area on A4 paper.
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;
class QWidget;

namespace platform {

class Printing
{
public:
    virtual ~Printing() = default;
    // The print dialog (printer, number of copies). False when the user
    // cancelled: nothing is to be printed. One dialog may serve several jobs.
    virtual bool choosePrinter(QWidget *parent) = 0;
    // The chosen printer, ready for the next print job: the job starts when a
    // QPainter begins on it. nullptr when no printer can take a job.
    virtual QPrinter *beginJob() = 0;
    // Called after the painter on the job has ended.
    virtual void endJob(QPrinter *printer) = 0;
};

// The system print dialog and a real printer, A4.
class DialogPrinting : public Printing
{
public:
    DialogPrinting();
    ~DialogPrinting() override;
    bool choosePrinter(QWidget *parent) override;
    QPrinter *beginJob() override;
    void endJob(QPrinter *printer) override;

private:
    QPrinter &printer();
    std::unique_ptr<QPrinter> printer_;
};

// Writes every print job as a PDF file of its own, DIR/vistra-001.pdf,
// vistra-002.pdf, …, never over an existing file, without a dialog.
class PdfPrinting : public Printing
{
public:
    explicit PdfPrinting(const QString &folder);
    ~PdfPrinting() override;
    bool choosePrinter(QWidget *parent) override;
    QPrinter *beginJob() override;
    void endJob(QPrinter *printer) override;

    QString folder() const { return folder_; }
    // The files written so far, in the order of their jobs.
    QStringList files() const { return files_; }

    // Answers of the dialog that is not shown: true prints, false cancels;
    // an empty queue prints.
    std::deque<bool> dialogAnswers;
    int dialogsShown = 0;

private:
    QString nextFileName();

    QString folder_;
    int next_ = 1;
    std::vector<std::unique_ptr<QPrinter>> jobs_; // begun, not yet ended
    QStringList files_;
};

// One print job on the current printer: begins it, gives the painter, ends it
// (at the latest when it goes out of scope).
class PrintJob
{
public:
    PrintJob();
    ~PrintJob();
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    bool isActive() const;
    QPainter &painter() { return *painter_; }
    QPrinter *printer() const { return printer_; }
    void end();

private:
    Printing *printing_ = nullptr;
    QPrinter *printer_ = nullptr;
    std::unique_ptr<QPainter> painter_;
};

Printing &printing();
// Installs `p` (not owned) and returns the previous one; nullptr restores the dialog.
Printing *setPrinting(Printing *p);
// From now on every print job of the run becomes a PDF file in `dir`
// (created when missing), without a dialog.
void usePdfPrinting(const QString &dir);

} // namespace platform
