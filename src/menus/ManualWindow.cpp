#include "menus/ManualWindow.h"

#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "controls/Look.h"
#include "platform/FormScaling.h"
#include "platform/Messages.h"
#include "platform/Printing.h"
#include "platform/Screen.h"
#include "services/Cp1252.h"
#include "services/FileLocation.h"

#include <QFile>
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
constexpr int kPrintPoints = 10;

} // namespace

QList<PrintedPage> manualPages(const QStringList &lines, int startMm, int lineHeightMm)
{
    QList<PrintedPage> pages;
    if (lines.isEmpty())
        return pages;
    pages.append(PrintedPage{1, {}});
    int y = startMm;
    for (const QString &line : lines) {
        // A page that is full goes on with the next line on a new page; a
        // line is printed once, and a full last page brings no empty one.
        if (y > kLastLineMm) {
            pages.append(PrintedPage{int(pages.size()) + 1, {}});
            y = kNextPageTopMm;
        }
        pages.last().lines.append({y + lineHeightMm, line});
        y += lineHeightMm + kLineGapMm;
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
int xPixels(const QPaintDevice &d, int mm) { return platform::xMmToPixels(d.width(), mm); }
int yPixels(const QPaintDevice &d, int mm) { return platform::yMmToPixels(d.height(), mm); }

} // namespace

ManualWindow::ManualWindow(ProgramState &state, QWidget *parent) : QDialog(parent), state_(state)
{
    setObjectName(QStringLiteral("Manual"));
    setWindowTitle(QStringLiteral("Manual till Vistra"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    resize(platform::screenSize());

    titleLabel_ = new QLabel(QStringLiteral("Manual till Vistra"), this);
    titleLabel_->setObjectName(QStringLiteral("Label1"));
    titleLabel_->setFont(arialPixels(36, true, true));
    QPalette labelPal = titleLabel_->palette();
    labelPal.setColor(QPalette::WindowText, kNavy);
    titleLabel_->setPalette(labelPal);

    manualText_ = new QPlainTextEdit(this);
    manualText_->setObjectName(QStringLiteral("Memo1"));
    manualText_->setAccessibleName(QStringLiteral("Manual")); // what a screen reader calls it
    manualText_->setReadOnly(true);
    // Read only, but a reader without a mouse still marks a part with Shift
    // and the arrows, to print it.
    manualText_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    manualText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The manual lines up its columns with blanks, so it is shown in a
    // typewriter face.
    manualText_->setFont(typewriterPixels(13));

    markedText_ = new QPlainTextEdit(this);
    markedText_->setObjectName(QStringLiteral("Memo2"));
    markedText_->hide();

    const struct { QPushButton **button; const char *name; const char16_t *caption; } buttons[] = {
        {&cancelButton_, "Button1", u"Avbryt"},
        {&printButton_, "Button2", u"Skriv ut"},
        {&printMarkedButton_, "Button3", u"Skriv ut markerat"},
    };
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QString::fromUtf16(b.caption), this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setFont(arialPixels(16, true));
        button->resize(170, 32);
        button->setAutoDefault(false);
        *b.button = button;
    }
    connect(cancelButton_, &QPushButton::clicked, this, &ManualWindow::cancel);
    connect(printButton_, &QPushButton::clicked, this, &ManualWindow::printAll);
    connect(printMarkedButton_, &QPushButton::clicked, this, &ManualWindow::printMarked);

    open_ = createControls();
    cancelOnEscape(this, [this] { cancelButton_->click(); });
}

ManualWindow::~ManualWindow() = default;

bool ManualWindow::createControls()
{
    QFile file(files::locate(state_, QStringLiteral("DATA"), manualName()));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly)) {
        platform::messages().information(
            QStringLiteral("Filen ")
            + files::shown(files::join(state_.dataFolder, {QStringLiteral("DATA"), manualName()}))
            + QStringLiteral(" finns inte eller är felaktig"));
        return false;
    }
    const QStringList lines = menus::textLines(cp1252::decode(file.readAll()));
    file.close();
    QStringList shown;
    shown.reserve(lines.size());
    for (const QString &line : lines)
        shown << QStringLiteral("  ") + line;
    manualText_->setPlainText(shown.join(QLatin1Char('\n')));

    if (state_.scalePercent != 100)
        platform::scaleChildren(this, state_.scalePercent);
    layOut();
    manualText_->setFocus();
    return true;
}

void ManualWindow::layOut()
{
    const QSize screen = platform::screenSize();
    const int margin = state_.marginUnit;
    titleLabel_->adjustSize();
    titleLabel_->move((screen.width() - titleLabel_->width()) / 2, titleLabel_->height() / 2);

    const int labelHeight = titleLabel_->height();
    for (QPlainTextEdit *memo : {manualText_, markedText_})
        memo->setGeometry(2 * margin, 3 * labelHeight, screen.width() - 4 * margin, screen.height() - 5 * labelHeight);

    const int top = screen.height() - 3 * cancelButton_->height() / 2;
    const int buttonStep = cancelButton_->width() + 2 * margin;
    const int sideGap = (screen.width() - 3 * buttonStep) / 4;
    cancelButton_->move(sideGap, top);
    printButton_->move(sideGap + cancelButton_->width() + 2 * margin, top);
    printMarkedButton_->move(sideGap + 2 * buttonStep, top);
}

int ManualWindow::exec()
{
    if (!open_)
        return QDialog::Rejected;
    setModal(true);
    platform::showAsScreen(this);
    return QDialog::exec();
}

void ManualWindow::setVisible(bool visible) { QDialog::setVisible(visible && open_); }

void ManualWindow::cancel() { reject(); }

void ManualWindow::printAll() { printLines(menus::textLines(manualText_->toPlainText()), menus::kWholeManualTopMm); }

void ManualWindow::printMarked()
{
    // Through the clipboard, which keeps the marked text afterwards. With
    // nothing marked the clipboard holds whatever was copied before, from
    // anywhere: that is not what the reader asked for, so nothing prints and
    // the reader is told how to mark.
    QString text = manualText_->textCursor().selectedText();
    if (text.isEmpty()) {
        platform::messages().information(
            QStringLiteral("Du har inte markerat någon text. Markera det du vill skriva ut med musen, "
                           "eller med Skift och piltangenterna, och tryck sedan på ”Skriv ut markerat” igen."));
        return;
    }
    manualText_->copy();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    markedText_->setPlainText(text);
    printLines(menus::textLines(text), menus::kMarkedPartTopMm);
}

void ManualWindow::printLines(const QStringList &lines, int startMm)
{
    if (lines.isEmpty())
        return;
    if (!platform::printing().choosePrinter(this))
        return;

    // The typewriter face of the screen, so that the columns the manual lines
    // up with blanks (its table of contents) stand straight on paper too; at
    // 10 points its longest lines fit across the sheet.
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(menus::kPrintPoints);
    platform::PrintJob job;
    if (!job.isActive())
        return; // the print seam has told why
    // The height of a printed line in whole millimetres.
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

[[maybe_unused]] const bool kRegistered = core::registerForm("ManualWindow", [](ProgramState &s, QWidget *parent) {
    return new ManualWindow(s, parent);
});

} // namespace
