#include "platform/Printing.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

namespace platform {
namespace {

Printing *g_current = nullptr;
PdfPrinting *g_pdf = nullptr;

} // namespace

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
QPrinter *DialogPrinting::beginJob() { return printer().isValid() ? &printer() : nullptr; }

void DialogPrinting::endJob(QPrinter *) {}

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

QString PdfPrinting::nextFileName()
{
    QString name;
    do {
        name = QDir(folder_).filePath(QStringLiteral("vistra-%1.pdf").arg(next_++, 3, 10, QLatin1Char('0')));
    } while (QFile::exists(name));
    return name;
}

QPrinter *PdfPrinting::beginJob()
{
    QDir().mkpath(folder_);
    auto job = std::make_unique<QPrinter>(QPrinter::HighResolution);
    job->setOutputFormat(QPrinter::PdfFormat);
    job->setOutputFileName(nextFileName());
    job->setCreator(QStringLiteral("Vistra"));
    job->setDocName(QStringLiteral("Vistra"));
    // No margins: the printable area is the whole A4 sheet, so a millimetre
    // on the page is a millimetre in the file.
    job->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    jobs_.push_back(std::move(job));
    return jobs_.back().get();
}

void PdfPrinting::endJob(QPrinter *printer)
{
    const auto it = std::find_if(jobs_.begin(), jobs_.end(), [&](const auto &j) { return j.get() == printer; });
    if (it == jobs_.end())
        return;
    if (QFile::exists(printer->outputFileName()))
        files_ << printer->outputFileName();
    jobs_.erase(it);
}

PrintJob::PrintJob() : printing_(&printing())
{
    printer_ = printing_->beginJob();
    if (!printer_)
        return;
    painter_ = std::make_unique<QPainter>();
    painter_->begin(printer_);
}

PrintJob::~PrintJob() { end(); }

bool PrintJob::isActive() const { return painter_ && painter_->isActive(); }

void PrintJob::end()
{
    if (painter_ && painter_->isActive())
        painter_->end();
    painter_.reset();
    if (printer_)
        printing_->endJob(printer_);
    printer_ = nullptr;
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
