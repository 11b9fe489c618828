#include "platform/Printing.h"

#include "platform/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <cmath>

namespace platform {

int roundHalfEven(double v)
{
    const double down = std::floor(v);
    const double diff = v - down;
    if (diff > 0.5)
        return int(down) + 1;
    if (diff < 0.5)
        return int(down);
    return std::fmod(down, 2.0) == 0.0 ? int(down) : int(down) + 1;
}

int xMmToPixels(int pageWidthPixels, int mm) { return roundHalfEven(double(pageWidthPixels) * mm / kA4WidthMm); }
int yMmToPixels(int pageHeightPixels, int mm) { return roundHalfEven(double(pageHeightPixels) * mm / kA4HeightMm); }
int yPixelsToMm(int pageHeightPixels, int pixels)
{
    return pageHeightPixels > 0 ? roundHalfEven(double(kA4HeightMm) * pixels / pageHeightPixels) : 0;
}
namespace {

Printing *g_current = nullptr;
PdfPrinting *g_pdf = nullptr;

QString shownPath(const QString &path) { return QDir::toNativeSeparators(path); }

// A print to a file that did not come out whole: the file goes, so that no
// one takes a cut document for the print; the reason comes back.
QString checkFileOutput(const QString &path)
{
    if (isCompletePdf(path))
        return {};
    const QFileInfo info(path);
    if (info.isFile() && !info.isSymLink())
        QFile::remove(path);
    return QStringLiteral("Filen %1 kunde inte skrivas färdigt. Kontrollera att det finns plats på disken.").arg(shownPath(path));
}

// The text for a print that could not be made; `detail` says what failed.
QString printFailedMessage(const QString &detail)
{
    return QStringLiteral("Det gick inte att skriva ut. ") + detail;
}

} // namespace

bool isCompletePdf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || !QFileInfo(path).isFile() || f.size() < 16)
        return false;
    // The end marker closes the file, followed at most by a line end or two.
    f.seek(f.size() - 16);
    return f.read(16).contains("%%EOF");
}

DialogPrinting::DialogPrinting() = default;
DialogPrinting::~DialogPrinting() = default;

// Made when first needed: asking the system for its printers takes a moment.
QPrinter &DialogPrinting::printer()
{
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPageSize(QPageSize(QPageSize::A4));
        printer_->setPageOrientation(QPageLayout::Portrait);
        printer_->setDocName(QStringLiteral("Vistra"));
    }
    return *printer_;
}

bool DialogPrinting::choosePrinter(QWidget *parent)
{
    QPrintDialog dialog(&printer(), parent);
    dialog.setWindowTitle(QStringLiteral("Skriv ut"));
    // Every printout is laid out whole; a page range or a selection of it
    // would not mean anything to the pupil.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    return dialog.exec() == QDialog::Accepted;
}

// Printouts that ask no dialog go to the default printer.
QPrinter *DialogPrinting::beginJob(QString &problem)
{
    if (printer().isValid())
        return &printer();
    problem = QStringLiteral("Det finns ingen skrivare att skriva ut på.");
    return nullptr;
}

QString DialogPrinting::endJob(QPrinter *printer, bool painted)
{
    // The dialog may have sent the print to a file instead of a printer.
    if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty())
        return painted ? checkFileOutput(printer->outputFileName())
                       : QStringLiteral("Filen %1 kunde inte skrivas.").arg(shownPath(printer->outputFileName()));
    if (!painted)
        return QStringLiteral("Skrivaren %1 tog inte emot utskriften.").arg(printer->printerName());
    return {};
}

PdfPrinting::PdfPrinting(const QString &folder) : folder_(folder) {}
PdfPrinting::~PdfPrinting() = default;

bool PdfPrinting::choosePrinter(QWidget *)
{
    ++dialogsShown;
    if (dialogAnswers.empty())
        return true;
    const bool answer = dialogAnswers.front();
    dialogAnswers.pop_front();
    return answer;
}

QString PdfPrinting::claimFileName()
{
    // Creating the file is what reserves its name: a test for existence
    // followed by a later write lets another program take the same name.
    for (int tries = 0; tries < 100000; ++tries) {
        const QString name = QDir(folder_).filePath(QStringLiteral("vistra-%1.pdf").arg(next_++, 3, 10, QLatin1Char('0')));
        QFile f(name);
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return name;
        if (!QFileInfo::exists(name) && !QFileInfo(name).isSymLink())
            return {}; // not taken, yet not creatable: the folder takes no file
    }
    return {};
}

QPrinter *PdfPrinting::beginJob(QString &problem)
{
    QDir().mkpath(folder_);
    const QString name = claimFileName();
    if (name.isEmpty()) {
        problem = QStringLiteral("Det går inte att skapa en PDF-fil i katalogen %1.").arg(shownPath(folder_));
        return nullptr;
    }
    auto job = std::make_unique<QPrinter>(QPrinter::HighResolution);
    job->setOutputFormat(QPrinter::PdfFormat);
    job->setOutputFileName(name);
    job->setCreator(QStringLiteral("Vistra"));
    job->setDocName(QStringLiteral("Vistra"));
    // No margins: the printable area is the whole A4 sheet, so a millimetre
    // on the page is a millimetre in the file.
    job->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    jobs_.push_back(std::move(job));
    return jobs_.back().get();
}

QString PdfPrinting::endJob(QPrinter *printer, bool painted)
{
    const auto it = std::find_if(jobs_.begin(), jobs_.end(), [&](const auto &j) { return j.get() == printer; });
    if (it == jobs_.end())
        return {};
    const QString name = printer->outputFileName();
    jobs_.erase(it);
    QString problem = checkFileOutput(name);
    if (!painted && problem.isEmpty()) {
        QFile::remove(name);
        problem = QStringLiteral("Filen %1 kunde inte skrivas.").arg(shownPath(name));
    }
    if (problem.isEmpty())
        files_ << name;
    return problem;
}

PrintJob::PrintJob(Copies copies, Orientation orientation) : printing_(&printing())
{
    QString problem;
    printer_ = printing_->beginJob(problem);
    if (!printer_) {
        fail(problem);
        return;
    }
    if (orientation == Orientation::Landscape && printer_->pageLayout().orientation() != QPageLayout::Landscape) {
        printer_->setPageOrientation(QPageLayout::Landscape);
        turned_ = true;
    }
    if (copies == Copies::ByProgram) {
        // Before the painter begins: an active printer keeps its count.
        copiesAsked_ = std::max(1, printer_->copyCount());
        printer_->setCopyCount(1);
    }
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_)) {
        painter_.reset();
        if (copiesAsked_ > 0)
            printer_->setCopyCount(copiesAsked_);
        if (turned_)
            printer_->setPageOrientation(QPageLayout::Portrait);
        const QString why = printing_->endJob(printer_, false);
        printer_ = nullptr;
        fail(why);
    }
}

PrintJob::~PrintJob() { end(); }

bool PrintJob::isActive() const { return painter_ && painter_->isActive(); }

bool PrintJob::newPage()
{
    if (!isActive())
        return false;
    if (printer_->newPage())
        return true;
    end(); // what the printer took is told with the failure
    if (!failed_)
        fail(QStringLiteral("Skrivaren tog inte emot fler sidor."));
    return false;
}

bool PrintJob::end()
{
    if (!printer_)
        return !failed_;
    bool painted = true;
    if (painter_ && painter_->isActive())
        painted = painter_->end();
    painter_.reset();
    if (copiesAsked_ > 0)
        printer_->setCopyCount(copiesAsked_);
    if (turned_)
        printer_->setPageOrientation(QPageLayout::Portrait);
    const QString problem = printing_->endJob(printer_, painted);
    printer_ = nullptr;
    if (!problem.isEmpty())
        fail(problem);
    return !failed_;
}

void PrintJob::fail(const QString &detail)
{
    if (failed_)
        return;
    failed_ = true;
    messages().error(printFailedMessage(detail));
}

Printing &printing()
{
    // Never destroyed: a printer must not outlive the application object
    // that its driver belongs to, and the program ends with the run anyway.
    static auto *dialogs = new DialogPrinting;
    return g_current ? *g_current : *dialogs;
}

Printing *setPrinting(Printing *p)
{
    Printing *old = g_current;
    g_current = p;
    return old;
}

void usePdfPrinting(const QString &dir)
{
    QDir().mkpath(dir);
    delete g_pdf;
    g_pdf = new PdfPrinting(dir);
    setPrinting(g_pdf);
}

} // namespace platform
