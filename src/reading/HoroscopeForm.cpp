/*
 * Shows a full-screen horoscope dialog: a zodiac board picture with a sign list over it, and a
 * title flanked by the chosen sign's symbol. Picking a sign in the list or clicking it on the
 * board goes through markSign, which keeps marked_, the board's marker and both symbols in step.
 * Enter or a double-click composes the horoscope for marked_ from the current data file into a
 * panel, which hides the list and disables the board. From the panel a word list can open beside
 * it, narrowing the panel until it closes, and the horoscope can be printed. Escape steps back one
 * level at a time through the event filter.
 */
#include "reading/HoroscopeForm.h"

#include "controls/Look.h"
#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "platform/Clock.h"
#include "platform/FormScaling.h"
#include "platform/Messages.h"
#include "platform/TextPrintout.h"
#include "services/DataFiles.h"
#include "services/FileLocation.h"
#include "services/PictureFiles.h"
#include "services/ReadingTexts.h"

#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextDocument>
#include <QTreeWidget>
#include <cmath>
#include <functional>

namespace reading {

using namespace look;
using services::kZodiac;

namespace {

// The board picture's own size. The sign places in kZodiac and the points passed to clickBoard are
// in these units, and painting scales from them to the widget.
constexpr int kBoardWidth = 690, kBoardHeight = 475;
const QColor kAqua{0, 255, 255};
const QColor kNight{16, 20, 60};

// Callers pass only 0 or a sign that markSign has range-checked, because kZodiac is indexed here
// without a check.
QString symbolOf(int sign)
{
    // The text form of the sign, not a coloured picture.
    return QString(QChar(kZodiac[std::size_t(sign)].symbol)) + QChar(0xFE0E);
}

} // namespace

// The zodiac board: its picture at the size of the widget, the marker round
// the chosen sign, clicks told in the picture's own coordinates.
class ZodiacBoard : public QWidget
{
public:
    ZodiacBoard(QWidget *parent, QImage picture) : QWidget(parent), picture_(std::move(picture)) {}
    // Set by the form; it receives the click already converted to board units.
    std::function<void(QPoint)> clicked;
    void mark(int sign)
    {
        marked_ = sign;
        update();
    }
    // Maps a widget point back to board units. For a widget 1380 pixels wide, x 690 gives 690 ×
    // 690 / 1380 = 345. The max keeps a zero-sized widget from dividing by zero.
    QPoint toBoard(const QPoint &p) const
    {
        return QPoint(p.x() * kBoardWidth / std::max(1, width()), p.y() * kBoardHeight / std::max(1, height()));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Pixels per board unit on each axis; every place drawn below goes through them.
        const qreal sx = qreal(width()) / kBoardWidth, sy = qreal(height()) / kBoardHeight;
        if (!picture_.isNull()) {
            p.drawImage(rect(), picture_);
        } else {
            // Without its picture the board still shows where each sign is.
            p.fillRect(rect(), kNight);
            p.setPen(kYellow);
            // The names' type follows the board's height but never drops below 8 pixels.
            p.setFont(arialPixels(std::max(8, int(13 * sy)), true));
            for (const auto &z : kZodiac)
                p.drawText(QRectF(z.placeX * sx, z.placeY * sy, services::kZodiacPlaceWidth * sx, services::kZodiacPlaceHeight * sy),
                           Qt::AlignCenter, QString::fromLatin1(z.name));
        }
        // marked_ stays -1 until mark is called, so a new board shows no marker.
        if (marked_ >= 0) {
            const auto &z = kZodiac[std::size_t(marked_)];
            // A dotted line at least 2 pixels wide, inset 2 pixels from the sign's place, with
            // corner radii that scale with the board.
            QPen pen(kAqua, std::max(2.0, 3 * sy), Qt::DotLine);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            const QRectF r(z.placeX * sx, z.placeY * sy, services::kZodiacPlaceWidth * sx, services::kZodiacPlaceHeight * sy);
            p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 16 * sx, 16 * sy);
        }
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        // Only left clicks count, and none while the board is disabled, which it is while a
        // horoscope is open.
        if (e->button() == Qt::LeftButton && clicked && isEnabled())
            clicked(toBoard(e->position().toPoint()));
    }

private:
    QImage picture_;
    int marked_ = -1;
};

HoroscopeForm::HoroscopeForm(ProgramState &state, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state), pc_(state.scalePercent),
      random_(platform::randomSeed())
{
    setObjectName(QStringLiteral("Horoskop"));
    setWindowTitle(QStringLiteral("Vistra"));
    stage_ = fullScreenStage(this);
    paintBackground(this, Qt::black);
    const auto atScale = [this](int v) { return platform::scaled(v, pc_); };
    const int stageWidth = stage_->width(), stageHeight = stage_->height();

    // The board as large as the stage allows, in its own proportions.
    const QString boardFile = files::locate(state_, QStringLiteral("BILD"), QStringLiteral("HOROSKOP.BMP"));
    // A missing file and an unreadable picture both leave a null image. The form then shows one
    // message, and the board draws its plain fallback.
    const QImage board = boardFile.isEmpty() ? QImage() : services::loadPicture(boardFile);
    if (board.isNull())
        platform::messages().information(services::fileMessage(state_, QStringLiteral("BILD"), QStringLiteral("HOROSKOP.BMP")));
    board_ = new ZodiacBoard(stage_, board);
    board_->setObjectName(QStringLiteral("Image1"));
    // The largest scale at which the board fits the stage's width and its height, less a 40-unit
    // row for Quit. For a 1380 × 990 stage at 100 %, both ratios are 2.0, so the board is 1380 ×
    // 950, top-aligned and centred across.
    const double scale = std::min(double(stageWidth) / kBoardWidth, double(stageHeight - atScale(40)) / kBoardHeight);
    const QSize boardSize(int(kBoardWidth * scale), int(kBoardHeight * scale));
    board_->setGeometry((stageWidth - boardSize.width()) / 2, 0, boardSize.width(), boardSize.height());
    board_->clicked = [this](QPoint p) { clickBoard(p); };
    // Turns board units into stage coordinates; it captures scale by reference.
    const auto onBoard = [&](int x, int y) { return board_->pos() + QPoint(int(x * scale), int(y * scale)); };

    // The title between the two symbols, in the board's calm middle.
    titleLabel_ = makeLabel(stage_, QStringLiteral("Label1"), arialPixels(int(33 * scale), true), kYellow);
    titleLabel_->setText(QStringLiteral("HOROSKOP"));
    titleLabel_->adjustSize();
    // The board's horizontal middle at board height 20. The title is centred on it, and the sign
    // list below is centred on the same x.
    const QPoint middle = onBoard(kBoardWidth / 2, 20);
    titleLabel_->move(middle.x() - titleLabel_->width() / 2, middle.y());
    QFont symbols(QStringLiteral("DejaVu Sans"));
    symbols.setPixelSize(int(34 * scale));
    // Both labels get sign 0's symbol first so that adjustSize gives them a width to place them
    // by; markSign replaces the symbol later.
    for (QLabel **l : {&leftSymbolLabel_, &rightSymbolLabel_}) {
        *l = makeLabel(stage_, l == &leftSymbolLabel_ ? QStringLiteral("Label2") : QStringLiteral("Label3"), symbols, kAqua);
        (*l)->setText(symbolOf(0));
        (*l)->adjustSize();
    }
    // Both offsets use the left label's width: 5/3 of it to the left of the title, and 4/5 of it
    // past the title's right edge.
    leftSymbolLabel_->move(titleLabel_->x() - leftSymbolLabel_->width() * 5 / 3, titleLabel_->y());
    rightSymbolLabel_->move(titleLabel_->geometry().right() + leftSymbolLabel_->width() * 4 / 5, titleLabel_->y());

    // The list of signs with their dates, yellow on black.
    signList_ = new QTreeWidget(stage_);
    signList_->setObjectName(QStringLiteral("ListBox3"));
    signList_->setAccessibleName(QStringLiteral("Stjärntecken")); // what a screen reader calls it
    signList_->setColumnCount(2);
    signList_->setHeaderHidden(true);
    signList_->setRootIsDecorated(false);
    signList_->setFont(arialPixels(int(18 * scale), true));
    signList_->setStyleSheet(QStringLiteral("QTreeWidget { background: black; color: yellow; border: 2px solid #808000; }"
                                           "QTreeWidget::item:selected { background: #000080; color: yellow; }"));
    // One row per kZodiac entry in the same order, so a row's index is its sign number for
    // markSign and clickBoard.
    for (const auto &z : kZodiac) {
        auto *item = new QTreeWidgetItem(signList_, {QString::fromLatin1(z.name),
                                                    QStringLiteral("%1 \u2013 %2").arg(QLatin1String(z.from), QLatin1String(z.to))});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    signList_->resizeColumnToContents(0);
    // Sixteen extra units after the names keep them apart from the right-aligned dates.
    signList_->setColumnWidth(0, signList_->columnWidth(0) + atScale(16));
    signList_->resizeColumnToContents(1);
    const QPoint listAt = onBoard(160, 80);
    const int listWidth = signList_->columnWidth(0) + signList_->columnWidth(1) + atScale(28);
    const int rowHeight = QFontMetrics(signList_->font()).height() + atScale(2);
    // The list gets room for twelve rows plus 8 units, but its bottom never passes board height
    // 335.
    signList_->setGeometry(middle.x() - listWidth / 2, listAt.y(), listWidth,
                          std::min(12 * rowHeight + atScale(8), onBoard(0, 335).y() - listAt.y()));
    // The form filters the list's keys: Enter shows the horoscope and Escape closes the form.
    signList_->installEventFilter(this);
    connect(signList_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        // A null item, when the list loses its current item, changes nothing.
        if (item)
            markSign(signList_->indexOfTopLevelItem(item));
    });
    connect(signList_, &QTreeWidget::itemDoubleClicked, this, [this] { showHoroscope(); });

    quitButton_ = new QPushButton(QStringLiteral("Quit"), stage_);
    quitButton_->setObjectName(QStringLiteral("Button4"));
    quitButton_->setFont(arialPixels(atScale(16), true));
    // With autoDefault off, Enter does not press Quit even when it has focus.
    quitButton_->setAutoDefault(false);
    quitButton_->setGeometry((stageWidth - atScale(120)) / 2, stageHeight - atScale(38), atScale(120), atScale(32));
    connect(quitButton_, &QPushButton::clicked, this, &QDialog::close);

    // The horoscope panel.
    const QFont buttons = arialPixels(atScale(16), true);
    horoscopePanel_ = raisedPanel(stage_, QStringLiteral("Panel1"), kPaleYellow);
    // The panel is 7/10 of the stage wide and starts 1/8 of the leftover width from the left. That
    // leaves more room on the right, where the word list opens.
    const int panelWidth = stageWidth * 7 / 10;
    const int panelTop = titleLabel_->y() + titleLabel_->height() * 3 / 2;
    horoscopePanel_->setGeometry((stageWidth - panelWidth) / 8, panelTop, panelWidth, stageHeight - panelTop - atScale(44));
    horoscopeText_ = new QPlainTextEdit(horoscopePanel_);
    horoscopeText_->setObjectName(QStringLiteral("Memo1"));
    horoscopeText_->setReadOnly(true);
    horoscopeText_->setFont(arialPixels(atScale(16)));
    horoscopeText_->setGeometry(atScale(12), atScale(12), horoscopePanel_->width() - atScale(24), horoscopePanel_->height() - atScale(68));
    horoscopeText_->installEventFilter(this);
    wordListButton_ = new QPushButton(QStringLiteral("&Word list"), horoscopePanel_);
    wordListButton_->setObjectName(QStringLiteral("Button3"));
    printButton_ = new QPushButton(QStringLiteral("&Print"), horoscopePanel_);
    printButton_->setObjectName(QStringLiteral("BitBtn1"));
    leaveButton_ = new QPushButton(QStringLiteral("&Leave"), horoscopePanel_);
    leaveButton_->setObjectName(QStringLiteral("Button1"));
    // Three equal buttons with four 12-unit gaps. For a 966-pixel panel at 100 %, (966 − 48) / 3 =
    // 306, so the buttons stand at x 12, 330 and 648, and the last ends 12 short of the edge.
    const int bw = (horoscopePanel_->width() - atScale(48)) / 3;
    int x = atScale(12);
    for (QPushButton *b : {wordListButton_, printButton_, leaveButton_}) {
        b->setFont(buttons);
        // Auto-default, so Enter presses whichever of the three has focus.
        b->setAutoDefault(true);
        b->setGeometry(x, horoscopePanel_->height() - atScale(46), bw, atScale(34));
        // Escape on any of these buttons closes the horoscope through eventFilter.
        b->installEventFilter(this);
        x += bw + atScale(12);
    }
    connect(leaveButton_, &QPushButton::clicked, this, &HoroscopeForm::closeHoroscope);
    connect(wordListButton_, &QPushButton::clicked, this, &HoroscopeForm::showWordList);
    connect(printButton_, &QPushButton::clicked, this, &HoroscopeForm::printHoroscope);
    horoscopePanel_->hide();

    // The word list, at the right edge beside the horoscope.
    wordListPanel_ = raisedPanel(stage_, QStringLiteral("wordListPanel"), kFace);
    wordListText_ = new QPlainTextEdit(wordListPanel_);
    wordListText_->setObjectName(QStringLiteral("Memo2"));
    wordListText_->setReadOnly(true);
    wordListText_->setFont(arialPixels(atScale(15), true));
    wordListText_->setLineWrapMode(QPlainTextEdit::NoWrap);
    wordListText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // both columns fit
    wordListText_->installEventFilter(this);
    leaveWordListButton_ = new QPushButton(QStringLiteral("&Leave"), wordListPanel_);
    leaveWordListButton_->setObjectName(QStringLiteral("Button2"));
    leaveWordListButton_->setFont(buttons);
    leaveWordListButton_->installEventFilter(this);
    connect(leaveWordListButton_, &QPushButton::clicked, this, &HoroscopeForm::closeWordList);
    wordListPanel_->hide();
}

void HoroscopeForm::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    activateWindow();
    // The list's selection is set back to marked_ only when no horoscope is open. markSign is also
    // called directly, because currentItemChanged does not fire when marked_'s row is already
    // current, and the board and symbols must still show it.
    if (!horoscopePanel_->isVisible()) {
        signList_->setCurrentItem(signList_->topLevelItem(marked_));
        markSign(marked_);
        signList_->setFocus();
    }
}

void HoroscopeForm::markSign(int sign)
{
    // Indices outside 0 to kSigns − 1, such as the −1 indexOfTopLevelItem gives for an item it
    // does not hold, are ignored. This keeps marked_, which starts at 0, a valid sign.
    if (sign < 0 || sign >= services::kSigns)
        return;
    marked_ = sign;
    board_->mark(sign);
    leftSymbolLabel_->setText(symbolOf(sign));
    rightSymbolLabel_->setText(symbolOf(sign));
}

void HoroscopeForm::clickBoard(const QPoint &boardPoint)
{
    // Takes board units, not widget pixels. A negative sign, or a click while the list is disabled
    // behind an open horoscope, leaves everything as it was.
    const int sign = services::zodiacSignAt(boardPoint.x(), boardPoint.y());
    if (sign < 0 || !signList_->isEnabled())
        return;
    // Setting the current item already marks the sign through currentItemChanged; the direct call
    // covers the case where that row was current already.
    signList_->setCurrentItem(signList_->topLevelItem(sign));
    markSign(sign);
}

void HoroscopeForm::showHoroscope()
{
    bool read = false;
    // A file that cannot be read is treated like one with fewer lines than the sign's last line: a
    // message names the data file and nothing else changes.
    const QStringList lines = services::plainLines(state_, state_.currentDataFile, &read);
    if (!read || lines.size() < kZodiac[std::size_t(marked_)].lastLine) {
        platform::messages().information(services::fileMessage(state_, QStringLiteral("DATA"), state_.currentDataFile));
        return;
    }
    // Drawn with the form's one generator, whose state carries on from one horoscope to the next.
    horoscope_ = services::composeHoroscope(lines, marked_, random_);
    horoscopeText_->setPlainText(horoscope_.join(QLatin1Char('\n')));
    // List and board are both switched off, so no key or click can change the sign under the open
    // horoscope.
    signList_->hide();
    signList_->setEnabled(false);
    board_->setEnabled(false);
    horoscopePanel_->show();
    // The buttons may still be disabled from a word list that closeHoroscope hid, since only
    // closeWordList re-enables them.
    for (QPushButton *b : {leaveButton_, wordListButton_, printButton_})
        b->setEnabled(true);
    horoscopePanel_->raise();
    leaveButton_->setFocus();
}

void HoroscopeForm::closeHoroscope()
{
    // Restores the panel's full width first, so the next horoscope does not open narrowed.
    if (wordListPanel_->isVisible() && panelWidth_ > 0)
        resizeHoroscope(panelWidth_);
    horoscopePanel_->hide();
    wordListPanel_->hide();
    board_->setEnabled(true);
    signList_->show();
    signList_->setEnabled(true);
    signList_->setFocus();
}

QStringList HoroscopeForm::wordList() const
{
    QStringList out;
    // Each line is split at '#'. Lines with fewer than two fields or an empty first field are
    // dropped, and fields past the second are ignored; for example " a # b " becomes "a", a tab,
    // "b".
    for (const QString &line : services::plainLines(state_, QStringLiteral("BRL61032.ORD"))) {
        const QStringList f = line.split(QLatin1Char('#'));
        if (f.size() >= 2 && !f[0].trimmed().isEmpty())
            out << f[0].trimmed() + QLatin1Char('\t') + f[1].trimmed();
    }
    return out;
}

void HoroscopeForm::showWordList()
{
    const QStringList words = wordList();
    // An empty result covers both an unreadable file and one without usable lines. Either way the
    // message names the file and nothing opens.
    if (words.isEmpty()) {
        platform::messages().information(services::fileMessage(state_, QStringLiteral("DATA"), QStringLiteral("BRL61032.ORD")));
        return;
    }
    // The Swedish words in a column of their own, after the widest English
    // one. The list is as wide as both columns with the box's frame, margins
    // and scroll bar, up to 9/20 of the screen, so that the horoscope beside
    // it keeps its lines; where that is too narrow, the list's type gets
    // smaller rather than cut the Swedish.
    const int stageWidth = stage_->width();
    const int gap = platform::scaled(16, pc_);
    const int padding = platform::scaled(8, pc_);
    // Every pixel the text box and its panel take beyond the text itself: both frames, the
    // document margins, a scroll bar, the cursor and the padding on both sides.
    const int chrome = 2 * wordListText_->frameWidth() + 2 * int(std::ceil(wordListText_->document()->documentMargin()))
                       + wordListText_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, wordListText_)
                       + wordListText_->cursorWidth() + 2 * padding + 2 * wordListPanel_->frameWidth();
    const int room = stageWidth * 9 / 20;
    int english = 0, widest = 0;
    QFont font = wordListText_->font();
    // Starts at a scaled 15 pixels and goes down one pixel at a time until both columns, the gap
    // and the chrome fit the room, stopping at 9 pixels even if they still do not. At 100 %,
    // columns of 200 and 220 with a gap of 16 and chrome of 60 need 496 pixels. A 1000-pixel stage
    // gives a room of only 450, so smaller sizes are tried.
    for (int px = platform::scaled(15, pc_);; --px) {
        font.setPixelSize(px);
        const QFontMetrics fm(font);
        english = widest = 0;
        for (const QString &w : words) {
            english = std::max(english, fm.horizontalAdvance(w.section(QLatin1Char('\t'), 0, 0)));
            widest = std::max(widest, fm.horizontalAdvance(w.section(QLatin1Char('\t'), 1)));
        }
        if (english + gap + widest + chrome <= room || px <= 9)
            break;
    }
    wordListText_->setFont(font);
    // Measured with the same font that was just set, so the tab stop matches the text as drawn.
    wordListText_->setTabStopDistance(english + gap);
    wordListText_->setPlainText(words.join(QLatin1Char('\n')));
    // Beside the horoscope, over its right part when the screen is narrow:
    // the horoscope stays readable while the pupil looks a word up.
    const int width = std::min(english + gap + widest + chrome, room);
    // The list ends 20 units short of the stage's right edge.
    const int left = stageWidth - width - platform::scaled(20, pc_);
    wordListPanel_->setGeometry(left, horoscopePanel_->y(), width, horoscopePanel_->height());
    // The horoscope narrows to the room left of the list and wraps its lines.
    panelWidth_ = horoscopePanel_->width();
    // Never widens the panel: it ends 8 units left of the list, or keeps its width if that already
    // fits.
    resizeHoroscope(std::min(panelWidth_, left - platform::scaled(8, pc_) - horoscopePanel_->x()));
    const int bh = platform::scaled(34, pc_);
    // The Leave button is half the list's width, centred, just above the bottom; the text fills
    // the padded space above it.
    leaveWordListButton_->setGeometry(wordListPanel_->width() / 4, wordListPanel_->height() - bh * 5 / 4 - platform::scaled(4, pc_), wordListPanel_->width() / 2, bh);
    wordListText_->setGeometry(padding, padding, wordListPanel_->width() - 2 * padding, leaveWordListButton_->y() - 2 * padding);
    // The horoscope's buttons stay off while the list is open, so the list cannot be opened again
    // over itself and the saved width is not overwritten.
    for (QPushButton *b : {leaveButton_, wordListButton_, printButton_})
        b->setEnabled(false);
    wordListPanel_->show();
    wordListPanel_->raise();
    leaveWordListButton_->setFocus();
}

// Changes only widths. The text keeps its 12-unit margins, and the three buttons are spread again
// with the constructor's arithmetic, each keeping its y and height.
void HoroscopeForm::resizeHoroscope(int width)
{
    const auto atScale = [this](int v) { return platform::scaled(v, pc_); };
    horoscopePanel_->resize(width, horoscopePanel_->height());
    horoscopeText_->resize(width - atScale(24), horoscopeText_->height());
    const int bw = (width - atScale(48)) / 3;
    int x = atScale(12);
    for (QPushButton *b : {wordListButton_, printButton_, leaveButton_}) {
        b->setGeometry(x, b->y(), bw, b->height());
        x += bw + atScale(12);
    }
}

void HoroscopeForm::closeWordList()
{
    wordListPanel_->hide();
    if (panelWidth_ > 0)
        resizeHoroscope(panelWidth_);
    for (QPushButton *b : {leaveButton_, wordListButton_, printButton_})
        b->setEnabled(true);
    leaveButton_->setFocus();
}

void HoroscopeForm::printHoroscope()
{
    // Larger type than the default layout, with a 20-point title and 12 mm after it. The title is
    // the heading added below, not the horoscope's own first line.
    platform::TextPrintLayout layout;
    layout.points = 14;
    layout.titlePoints = 20;
    layout.leftMm = 20;
    layout.topMm = 20;
    layout.titleGapMm = 12;
    layout.lineGapMm = 2;
    layout.firstLineIsTitle = true;
    QStringList page{QStringLiteral("Vistra - Horoskopet")};
    page << horoscope_;
    // The result is not used: whether the print succeeds, is cancelled or fails, focus goes back
    // to Leave.
    platform::printTextLines(this, page, layout);
    leaveButton_->setFocus();
}

bool HoroscopeForm::eventFilter(QObject *o, QEvent *e)
{
    // Only key presses are handled here; other events, and any other key, go on to QDialog.
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (o == signList_) {
            // On the list, Enter opens the horoscope for the marked sign and Escape closes the
            // whole form. Returning true keeps the key from reaching the list.
            if (enter) {
                showHoroscope();
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                close();
                return true;
            }
        }
        // Escape steps back one level: from the horoscope's widgets to the sign list, and from the
        // word list's widgets to the horoscope.
        if (k->key() == Qt::Key_Escape && (o == leaveButton_ || o == printButton_ || o == wordListButton_ || o == horoscopeText_)) {
            closeHoroscope();
            return true;
        }
        if (k->key() == Qt::Key_Escape && (o == leaveWordListButton_ || o == wordListText_)) {
            closeWordList();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace reading

// The menus open this form by its class name.
namespace reading {
namespace {

// Runs during static initialisation; the bool only gives the registration call a place to run.
[[maybe_unused]] const bool kRegistered = core::registerForm("HoroscopeForm", [](ProgramState &s, QWidget *parent) {
    return new HoroscopeForm(s, parent);
});

} // namespace
} // namespace reading
