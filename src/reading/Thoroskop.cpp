#include "reading/Thoroskop.h"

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
#include <QTreeWidget>
#include <functional>

namespace reading {

using namespace look;
using services::kZodiac;

namespace {

constexpr int kBoardWidth = 690, kBoardHeight = 475;
const QColor kAqua{0, 255, 255};
const QColor kNight{16, 20, 60};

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
    std::function<void(QPoint)> clicked;
    void mark(int sign)
    {
        marked_ = sign;
        update();
    }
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
        const qreal sx = qreal(width()) / kBoardWidth, sy = qreal(height()) / kBoardHeight;
        if (!picture_.isNull()) {
            p.drawImage(rect(), picture_);
        } else {
            // Without its picture the board still shows where each sign is.
            p.fillRect(rect(), kNight);
            p.setPen(kYellow);
            p.setFont(arialPixels(std::max(8, int(13 * sy)), true));
            for (const auto &z : kZodiac)
                p.drawText(QRectF(z.placeX * sx, z.placeY * sy, services::kZodiacPlaceWidth * sx, services::kZodiacPlaceHeight * sy),
                           Qt::AlignCenter, QString::fromLatin1(z.name));
        }
        if (marked_ >= 0) {
            const auto &z = kZodiac[std::size_t(marked_)];
            QPen pen(kAqua, std::max(2.0, 3 * sy), Qt::DotLine);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            const QRectF r(z.placeX * sx, z.placeY * sy, services::kZodiacPlaceWidth * sx, services::kZodiacPlaceHeight * sy);
            p.drawRoundedRect(r.adjusted(2, 2, -2, -2), 16 * sx, 16 * sy);
        }
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton && clicked && isEnabled())
            clicked(toBoard(e->position().toPoint()));
    }

private:
    QImage picture_;
    int marked_ = -1;
};

Thoroskop::Thoroskop(ProgramState &state, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state), pc_(state.ScalePercent),
      random_(platform::randomSeed())
{
    setObjectName(QStringLiteral("Horoskop"));
    setWindowTitle(QStringLiteral("Vistra"));
    Stage = fullScreenStage(this);
    paintBackground(this, Qt::black);
    const auto S = [this](int v) { return platform::scaled(v, pc_); };
    const int W = Stage->width(), H = Stage->height();

    // The board as large as the stage allows, in its own proportions.
    const QString boardFile = files::locate(state_, QStringLiteral("BILD"), QStringLiteral("HOROSKOP.BMP"));
    const QImage board = boardFile.isEmpty() ? QImage() : services::loadPicture(boardFile);
    if (board.isNull())
        platform::messages().information(services::fileMessage(state_, QStringLiteral("BILD"), QStringLiteral("HOROSKOP.BMP")));
    Image1 = new ZodiacBoard(Stage, board);
    Image1->setObjectName(QStringLiteral("Image1"));
    const double scale = std::min(double(W) / kBoardWidth, double(H - S(40)) / kBoardHeight);
    const QSize boardSize(int(kBoardWidth * scale), int(kBoardHeight * scale));
    Image1->setGeometry((W - boardSize.width()) / 2, 0, boardSize.width(), boardSize.height());
    Image1->clicked = [this](QPoint p) { clickBoard(p); };
    const auto onBoard = [&](int x, int y) { return Image1->pos() + QPoint(int(x * scale), int(y * scale)); };

    // The title between the two symbols, in the board's calm middle.
    Label1 = makeLabel(Stage, QStringLiteral("Label1"), arialPixels(int(33 * scale), true), kYellow);
    Label1->setText(QStringLiteral("HOROSKOP"));
    Label1->adjustSize();
    const QPoint middle = onBoard(kBoardWidth / 2, 20);
    Label1->move(middle.x() - Label1->width() / 2, middle.y());
    QFont symbols(QStringLiteral("DejaVu Sans"));
    symbols.setPixelSize(int(34 * scale));
    for (QLabel **l : {&Label2, &Label3}) {
        *l = makeLabel(Stage, l == &Label2 ? QStringLiteral("Label2") : QStringLiteral("Label3"), symbols, kAqua);
        (*l)->setText(symbolOf(0));
        (*l)->adjustSize();
    }
    Label2->move(Label1->x() - Label2->width() * 5 / 3, Label1->y());
    Label3->move(Label1->geometry().right() + Label2->width() * 4 / 5, Label1->y());

    // The list of signs with their dates, yellow on black.
    ListBox3 = new QTreeWidget(Stage);
    ListBox3->setObjectName(QStringLiteral("ListBox3"));
    ListBox3->setColumnCount(2);
    ListBox3->setHeaderHidden(true);
    ListBox3->setRootIsDecorated(false);
    ListBox3->setFont(arialPixels(int(18 * scale), true));
    ListBox3->setStyleSheet(QStringLiteral("QTreeWidget { background: black; color: yellow; border: 2px solid #808000; }"
                                           "QTreeWidget::item:selected { background: #000080; color: yellow; }"));
    for (const auto &z : kZodiac) {
        auto *item = new QTreeWidgetItem(ListBox3, {QString::fromLatin1(z.name),
                                                    QStringLiteral("%1 \u2013 %2").arg(QLatin1String(z.from), QLatin1String(z.to))});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    ListBox3->resizeColumnToContents(0);
    ListBox3->setColumnWidth(0, ListBox3->columnWidth(0) + S(16));
    ListBox3->resizeColumnToContents(1);
    const QPoint listAt = onBoard(160, 80);
    const int listWidth = ListBox3->columnWidth(0) + ListBox3->columnWidth(1) + S(28);
    const int rowHeight = QFontMetrics(ListBox3->font()).height() + S(2);
    ListBox3->setGeometry(middle.x() - listWidth / 2, listAt.y(), listWidth,
                          std::min(12 * rowHeight + S(8), onBoard(0, 335).y() - listAt.y()));
    ListBox3->installEventFilter(this);
    connect(ListBox3, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        if (item)
            ListBox3Click(ListBox3->indexOfTopLevelItem(item));
    });
    connect(ListBox3, &QTreeWidget::itemDoubleClicked, this, [this] { Horoscoptext(); });

    Button4 = new QPushButton(QStringLiteral("Quit"), Stage);
    Button4->setObjectName(QStringLiteral("Button4"));
    Button4->setFont(arialPixels(S(16), true));
    Button4->setAutoDefault(false);
    Button4->setGeometry((W - S(120)) / 2, H - S(38), S(120), S(32));
    connect(Button4, &QPushButton::clicked, this, &QDialog::close);

    // The horoscope panel.
    const QFont buttons = arialPixels(S(16), true);
    Panel1 = raisedPanel(Stage, QStringLiteral("Panel1"), kPaleYellow);
    const int panelWidth = W * 7 / 10;
    const int panelTop = Label1->y() + Label1->height() * 3 / 2;
    Panel1->setGeometry((W - panelWidth) / 8, panelTop, panelWidth, H - panelTop - S(44));
    Memo1 = new QPlainTextEdit(Panel1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFont(arialPixels(S(16)));
    Memo1->setGeometry(S(12), S(12), Panel1->width() - S(24), Panel1->height() - S(68));
    Memo1->installEventFilter(this);
    Button3 = new QPushButton(QStringLiteral("&Wordlist"), Panel1);
    Button3->setObjectName(QStringLiteral("Button3"));
    BitBtn1 = new QPushButton(QStringLiteral("&Print"), Panel1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    Button1 = new QPushButton(QStringLiteral("&Leave"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    const int bw = (Panel1->width() - S(48)) / 3;
    int x = S(12);
    for (QPushButton *b : {Button3, BitBtn1, Button1}) {
        b->setFont(buttons);
        b->setAutoDefault(true);
        b->setGeometry(x, Panel1->height() - S(46), bw, S(34));
        b->installEventFilter(this);
        x += bw + S(12);
    }
    connect(Button1, &QPushButton::clicked, this, &Thoroskop::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &Thoroskop::Button3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &Thoroskop::BitBtn1Click);
    Panel1->hide();

    // The word list, at the right edge beside the horoscope.
    ordlista = raisedPanel(Stage, QStringLiteral("ordlista"), kFace);
    Memo2 = new QPlainTextEdit(ordlista);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setReadOnly(true);
    Memo2->setFont(arialPixels(S(15), true));
    Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo2->installEventFilter(this);
    Button2 = new QPushButton(QStringLiteral("&Leave"), ordlista);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setFont(buttons);
    Button2->installEventFilter(this);
    connect(Button2, &QPushButton::clicked, this, &Thoroskop::Button2Click);
    ordlista->hide();
}

void Thoroskop::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    activateWindow();
    if (!Panel1->isVisible()) {
        ListBox3->setCurrentItem(ListBox3->topLevelItem(marked_));
        ListBox3Click(marked_);
        ListBox3->setFocus();
    }
}

void Thoroskop::ListBox3Click(int sign)
{
    if (sign < 0 || sign >= services::kSigns)
        return;
    marked_ = sign;
    Image1->mark(sign);
    Label2->setText(symbolOf(sign));
    Label3->setText(symbolOf(sign));
}

void Thoroskop::clickBoard(const QPoint &boardPoint)
{
    const int sign = services::zodiacSignAt(boardPoint.x(), boardPoint.y());
    if (sign < 0 || !ListBox3->isEnabled())
        return;
    ListBox3->setCurrentItem(ListBox3->topLevelItem(sign));
    ListBox3Click(sign);
}

void Thoroskop::Horoscoptext()
{
    bool read = false;
    const QStringList lines = services::plainLines(state_, state_.CurrentDataFile, &read);
    if (!read || lines.size() < kZodiac[std::size_t(marked_)].lastLine) {
        platform::messages().information(services::fileMessage(state_, QStringLiteral("DATA"), state_.CurrentDataFile));
        return;
    }
    horoscope_ = services::composeHoroscope(lines, marked_, random_);
    Memo1->setPlainText(horoscope_.join(QLatin1Char('\n')));
    ListBox3->hide();
    ListBox3->setEnabled(false);
    Image1->setEnabled(false);
    Panel1->show();
    for (QPushButton *b : {Button1, Button3, BitBtn1})
        b->setEnabled(true);
    Panel1->raise();
    Button1->setFocus();
}

void Thoroskop::Button1Click()
{
    if (ordlista->isVisible() && panelWidth_ > 0)
        resizeHoroscope(panelWidth_);
    Panel1->hide();
    ordlista->hide();
    Image1->setEnabled(true);
    ListBox3->show();
    ListBox3->setEnabled(true);
    ListBox3->setFocus();
}

QStringList Thoroskop::wordList() const
{
    QStringList out;
    for (const QString &line : services::plainLines(state_, QStringLiteral("BRL61032.ORD"))) {
        const QStringList f = line.split(QLatin1Char('#'));
        if (f.size() >= 2 && !f[0].trimmed().isEmpty())
            out << f[0].trimmed() + QLatin1Char('\t') + f[1].trimmed();
    }
    return out;
}

void Thoroskop::Button3Click()
{
    const QStringList words = wordList();
    if (words.isEmpty()) {
        platform::messages().information(services::fileMessage(state_, QStringLiteral("DATA"), QStringLiteral("BRL61032.ORD")));
        return;
    }
    // The Swedish words in a column of their own, after the widest English one.
    const QFontMetrics fm(Memo2->font());
    int english = 0, widest = 0;
    for (const QString &w : words) {
        english = std::max(english, fm.horizontalAdvance(w.section(QLatin1Char('\t'), 0, 0)));
        widest = std::max(widest, fm.horizontalAdvance(w.section(QLatin1Char('\t'), 1)));
    }
    const int gap = platform::scaled(16, pc_);
    Memo2->setTabStopDistance(english + gap);
    Memo2->setPlainText(words.join(QLatin1Char('\n')));
    // Beside the horoscope, over its right part when the screen is narrow:
    // the horoscope stays readable while the pupil looks a word up.
    const int W = Stage->width();
    const int width = std::min(english + gap + widest + platform::scaled(55, pc_), W * 9 / 20);
    const int left = W - width - platform::scaled(20, pc_);
    ordlista->setGeometry(left, Panel1->y(), width, Panel1->height());
    // The horoscope narrows to the room left of the list and wraps its lines.
    panelWidth_ = Panel1->width();
    resizeHoroscope(std::min(panelWidth_, left - platform::scaled(8, pc_) - Panel1->x()));
    const int bh = platform::scaled(34, pc_);
    Button2->setGeometry(ordlista->width() / 4, ordlista->height() - bh * 5 / 4 - platform::scaled(4, pc_), ordlista->width() / 2, bh);
    Memo2->setGeometry(platform::scaled(8, pc_), platform::scaled(8, pc_), ordlista->width() - platform::scaled(16, pc_),
                       Button2->y() - platform::scaled(16, pc_));
    for (QPushButton *b : {Button1, Button3, BitBtn1})
        b->setEnabled(false);
    ordlista->show();
    ordlista->raise();
    Button2->setFocus();
}

void Thoroskop::resizeHoroscope(int width)
{
    const auto S = [this](int v) { return platform::scaled(v, pc_); };
    Panel1->resize(width, Panel1->height());
    Memo1->resize(width - S(24), Memo1->height());
    const int bw = (width - S(48)) / 3;
    int x = S(12);
    for (QPushButton *b : {Button3, BitBtn1, Button1}) {
        b->setGeometry(x, b->y(), bw, b->height());
        x += bw + S(12);
    }
}

void Thoroskop::Button2Click()
{
    ordlista->hide();
    if (panelWidth_ > 0)
        resizeHoroscope(panelWidth_);
    for (QPushButton *b : {Button1, Button3, BitBtn1})
        b->setEnabled(true);
    Button1->setFocus();
}

void Thoroskop::BitBtn1Click()
{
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
    platform::printTextLines(this, page, layout);
    Button1->setFocus();
}

bool Thoroskop::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (o == ListBox3) {
            if (enter) {
                Horoscoptext();
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                close();
                return true;
            }
        }
        if (k->key() == Qt::Key_Escape && (o == Button1 || o == BitBtn1 || o == Button3 || o == Memo1)) {
            Button1Click();
            return true;
        }
        if (k->key() == Qt::Key_Escape && (o == Button2 || o == Memo2)) {
            Button2Click();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace reading

// The menus open this form by its class name.
namespace reading {
namespace {

[[maybe_unused]] const bool kRegistered = core::registerForm("Thoroskop", [](ProgramState &s, QWidget *parent) {
    return new Thoroskop(s, parent);
});

} // namespace
} // namespace reading
