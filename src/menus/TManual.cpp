#include "menus/TManual.h"

#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "controls/Look.h"
#include "platform/FormScaling.h"
#include "platform/Messages.h"
#include "platform/Printing.h"
#include "platform/Screen.h"
#include "services/Cp1252.h"
#include "services/FileLocation.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <cmath>
#include <memory>

namespace menus {

namespace {

using namespace look;

// Measures of an A4 sheet in millimetres.
constexpr int kPageWidthMm = 210;
constexpr int kPageHeightMm = 297;
constexpr int kLastLineMm = 256;   // a line that ends lower starts a new page
constexpr int kNextPageTopMm = 4;  // where lines start on the following pages
constexpr int kLineGapMm = 1;
constexpr int kTextLeftMm = 15;
constexpr int kPageNumberLeftMm = 200;
constexpr int kPageNumberTopMm = 2;
constexpr int kWholeManualTopMm = 10;
constexpr int kMarkedPartTopMm = 5;

} // namespace

QList<PrintedPage> manualPages(const QStringList &lines, int startMm, int lineHeightMm)
{
    QList<PrintedPage> pages;
    if (lines.isEmpty())
        return pages;
    pages.append(PrintedPage{1, {}});
    int y = startMm;
    for (const QString &line : lines) {
        pages.last().lines.append({y + lineHeightMm, line});
        y += lineHeightMm + kLineGapMm;
        if (y > kLastLineMm) {
            pages.append(PrintedPage{int(pages.size()) + 1, {}});
            y = kNextPageTopMm;
            pages.last().lines.append({y + lineHeightMm, line});
            y += lineHeightMm + kLineGapMm;
        }
    }
    return pages;
}

QStringList textLines(const QString &text)
{
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString &l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    return lines;
}

} // namespace menus

namespace {

using namespace look;

QString manualName() { return QStringLiteral("BRLMAN.TXT"); }

// The printer's pixels of a millimetre position on A4, by its printable area.
int xPixels(const QPaintDevice &d, int mm) { return platform::XmmTillPixel(d.width(), mm); }
int yPixels(const QPaintDevice &d, int mm) { return platform::YmmTillPixel(d.height(), mm); }

} // namespace

TManual::TManual(ProgramState &state, QWidget *parent) : QDialog(parent), state_(state)
{
    setObjectName(QStringLiteral("Manual"));
    setWindowTitle(QStringLiteral("Manual till Vistra"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    resize(platform::screenSize());

    Label1 = new QLabel(QStringLiteral("Manual till Vistra"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(arialPixels(36, true, true));
    QPalette labelPal = Label1->palette();
    labelPal.setColor(QPalette::WindowText, kNavy);
    Label1->setPalette(labelPal);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The manual lines up its columns with blanks, so it is shown in a
    // typewriter face.
    Memo1->setFont(typewriterPixels(13));

    Memo2 = new QPlainTextEdit(this);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->hide();

    const struct { QPushButton **button; const char *name; const char16_t *caption; } buttons[] = {
        {&Button1, "Button1", u"Avbryt"},
        {&Button2, "Button2", u"Skriv ut"},
        {&Button3, "Button3", u"Skriv ut markerat"},
    };
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QString::fromUtf16(b.caption), this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setFont(arialPixels(16, true));
        button->resize(170, 32);
        button->setAutoDefault(false);
        *b.button = button;
    }
    connect(Button1, &QPushButton::clicked, this, &TManual::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TManual::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TManual::Button3Click);

    open_ = FormCreate();
    cancelOnEscape(this, [this] { Button1->click(); });
}

TManual::~TManual() = default;

bool TManual::FormCreate()
{
    QFile file(files::locate(state_, QStringLiteral("DATA"), manualName()));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly)) {
        platform::messages().information(
            QStringLiteral("Filen ")
            + files::shown(files::join(state_.DataFolder, {QStringLiteral("DATA"), manualName()}))
            + QStringLiteral(" finns inte eller är felaktig"));
        return false;
    }
    const QStringList lines = menus::textLines(cp1252::decode(file.readAll()));
    file.close();
    QStringList shown;
    shown.reserve(lines.size());
    for (const QString &line : lines)
        shown << QStringLiteral("  ") + line;
    Memo1->setPlainText(shown.join(QLatin1Char('\n')));

    if (state_.ScalePercent != 100)
        platform::scaleChildren(this, state_.ScalePercent);
    layOut();
    Memo1->setFocus();
    return true;
}

void TManual::layOut()
{
    const QSize screen = platform::screenSize();
    const int M = state_.MarginUnit;
    Label1->adjustSize();
    Label1->move((screen.width() - Label1->width()) / 2, Label1->height() / 2);

    const int labelHeight = Label1->height();
    for (QPlainTextEdit *memo : {Memo1, Memo2})
        memo->setGeometry(2 * M, 3 * labelHeight, screen.width() - 4 * M, screen.height() - 5 * labelHeight);

    const int top = screen.height() - 3 * Button1->height() / 2;
    const int B = Button1->width() + 2 * M;
    const int L = (screen.width() - 3 * B) / 4;
    Button1->move(L, top);
    Button2->move(L + Button1->width() + 2 * M, top);
    Button3->move(L + 2 * B, top);
}

int TManual::exec()
{
    if (!open_)
        return QDialog::Rejected;
    setModal(true);
    platform::showAsScreen(this);
    return QDialog::exec();
}

void TManual::setVisible(bool visible) { QDialog::setVisible(visible && open_); }

void TManual::Button1Click() { reject(); }

void TManual::Button2Click() { SkrivUt(menus::textLines(Memo1->toPlainText()), menus::kWholeManualTopMm); }

void TManual::Button3Click()
{
    // Through the clipboard, which keeps the marked text afterwards; with
    // nothing marked it keeps what it held before, and that is printed. The
    // clipboard's text is read, not pasted: pasting an empty X11 clipboard
    // into a widget crashes inside Qt.
    Memo1->copy();
    QString text = Memo1->textCursor().selectedText();
    if (text.isEmpty()) {
        if (const QClipboard *clipboard = QGuiApplication::clipboard())
            text = clipboard->text();
    }
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    Memo2->setPlainText(text);
    SkrivUt(menus::textLines(text), menus::kMarkedPartTopMm);
}

void TManual::SkrivUt(const QStringList &lines, int startMm)
{
    if (lines.isEmpty())
        return;
    if (!platform::printing().choosePrinter(this))
        return;

    const QFont font = arialPoints(12);
    platform::PrintJob job;
    if (!job.isActive())
        return; // the print seam has told why
    // The height of a printed line ("Hej") in whole millimetres.
    const QFontMetrics metrics(font, job.printer());
    const int lineHeightMm = int(std::lround(double(metrics.height()) * menus::kPageHeightMm / job.printer()->height()));

    const QList<menus::PrintedPage> pages = menus::manualPages(lines, startMm, lineHeightMm);
    for (const menus::PrintedPage &page : pages) {
        // One document with all its pages: a print to a file keeps every page.
        if (page.number > 1 && !job.newPage())
            return;
        QPainter &p = job.painter();
        const QPaintDevice &device = *job.printer();
        p.setFont(font);
        p.setPen(Qt::black);
        // Positions are the tops of the texts; the painter writes on the baseline.
        const int ascent = metrics.ascent();
        p.drawText(xPixels(device, menus::kPageNumberLeftMm), yPixels(device, menus::kPageNumberTopMm) + ascent,
                   QString::number(page.number));
        for (const menus::PrintedLine &line : page.lines)
            p.drawText(xPixels(device, menus::kTextLeftMm), yPixels(device, line.topMm) + ascent, line.text);
    }
    job.end();
}


// The menus open this form by its class name.
namespace {

[[maybe_unused]] const bool kRegistered = core::registerForm("TManual", [](ProgramState &s, QWidget *parent) {
    return new TManual(s, parent);
});

} // namespace
