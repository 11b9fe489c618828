#include "britain/TKarta.h"

#include "britain/InfoScreen.h"
#include "controls/Look.h"
#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "platform/FormScaling.h"
#include "platform/Screen.h"

#include <QLabel>
#include <algorithm>

namespace britain {
namespace {

using namespace look;

// The facts beside the map, Label2 to Label9, one line each.
constexpr std::array<const char16_t *, 8> kFacts = {
    u"Befolkning: Cirka 69 miljoner invånare.",
    u"Det officiella namnet på Storbritannien är",
    u"UK dvs United Kingdom of Great Britain  ",
    u"and Northern Ireland. ",
    u"Självständigt kungarike sedan urminnes tid.",
    u"Språk: Engelska, minoriteter av keltiska",
    u"språk, bl. a. walesiska (30 000 enspråkiga,",
    u"500 000 tvåspråkiga).",
};

constexpr int kFactStartPoints = 20;
constexpr int kFactLowestPoints = 10;
// The map keeps its own size: type more than half as large again as the
// design's would dwarf it on a large screen.
constexpr int kMostTypePercent = 150;

int mapTypePercent(const ProgramState &s) { return std::min(typePercent(s), kMostTypePercent); }

} // namespace

TKarta::TKarta(ProgramState &state, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state)
{
    setObjectName(QStringLiteral("Karta"));
    setWindowTitle(QStringLiteral("Storbritannien"));
    resize(platform::screenSize());
    paintBackground(this, QColor(192, 192, 192));
    const int pc = mapTypePercent(state_);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Label1 = makeLabel(this, QStringLiteral("Label1"), arialPixels(platform::scaled(35, pc), true), kBlue);
    for (std::size_t i = 0; i < kFacts.size(); ++i) {
        facts_[i] = makeLabel(this, QStringLiteral("Label%1").arg(i + 2), arialPoints(kFactStartPoints, true), kNavy);
        facts_[i]->setText(QString::fromUtf16(kFacts[i]));
    }
    Panel1 = new CaptionPanel(this, QStringLiteral("Panel1"), QStringLiteral("&Avbryt"),
                              arialPixels(platform::scaled(21, pc), true));
    connect(Panel1, &CaptionPanel::clicked, this, &TKarta::Panel1Click);

    FormCreate();
    // A pupil expects Esc to close a screen, and Alt+A is the panel's letter.
    closeOnEscapeOrAltA(this, [this] { Panel1Click(); });
}

void TKarta::FormCreate()
{
    const QSize screen = platform::screenSize();
    const int W = screen.width();
    const int H = screen.height();
    const int M = state_.MarginUnit;

    showPicture(state_, QStringLiteral("BRLMAP.BMP"), Image1);
    Image1->move(M, 0);
    Label1->setText(QStringLiteral("STORBRITANNIEN"));
    Label1->adjustSize();
    const int x = Image1->width() + 3 * M;
    Label1->move(x, Label1->height());
    Image1->move(Image1->x(), Label1->y());

    Panel1->fitCaption(M);
    Panel1->move(x + (W - x - Panel1->width()) / 2, H - 3 * Panel1->height() / 2);

    const int start = std::max(kFactLowestPoints, platform::scaled(kFactStartPoints, mapTypePercent(state_)));
    factPoints_ = fitFacts(start, W - x - M, kFactLowestPoints);
    placeFacts(x);
    Label1->raise();

    // The design's own screen: the sizes that are known to fit beside its map.
    if (W == 640) {
        Label1->setFont(arialPoints(16, true));
        Label1->adjustSize();
        factPoints_ = kFactLowestPoints;
        for (QLabel *l : facts_) {
            l->setFont(arialPoints(factPoints_, true));
            l->adjustSize();
        }
    }
    centre();
}

void TKarta::centre()
{
    const QSize screen = platform::screenSize();
    const int M = state_.MarginUnit;
    QList<QWidget *> block{Image1, Label1};
    int right = Label1->geometry().right() + 1;
    int bottom = Image1->geometry().bottom() + 1;
    for (QLabel *l : facts_) {
        block << l;
        right = std::max(right, l->geometry().right() + 1);
        bottom = std::max(bottom, l->geometry().bottom() + 1);
    }
    // The room left at the right and below is shared out on both sides; a
    // block that fills its screen stays where it is.
    const int top = Label1->y();
    const int dx = std::max(0, (screen.width() - M - right) / 2);
    const int dy = std::max(0, (Panel1->y() - bottom - top) / 2);
    for (QWidget *w : block)
        w->move(w->pos() + QPoint(dx, dy));
    // The panel under the middle of the text column.
    const int column = Label1->x();
    Panel1->move(column + (right + dx - column - Panel1->width()) / 2, Panel1->y());
}

int TKarta::fitFacts(int start, int available, int lowest)
{
    const int factsTop = Label1->y() + 3 * Label1->height() / 2;
    int points = start;
    for (;; --points) {
        int widest = 0;
        for (QLabel *l : facts_) {
            l->setFont(arialPoints(points, true));
            l->adjustSize();
            widest = std::max(widest, l->width());
        }
        // Label3 stands 8/3 lines below Label2, each further line 4/3 below the one before.
        const int h = facts_[0]->height();
        const int bottom = factsTop + 8 * h / 3 + 6 * (4 * h / 3) + h;
        if (points <= lowest || (widest <= available && bottom + h / 2 <= Panel1->y()))
            return points;
    }
}

void TKarta::placeFacts(int x)
{
    Label1->move(x, Label1->y());
    const int h = facts_[0]->height();
    int top = Label1->y() + 3 * Label1->height() / 2;
    facts_[0]->move(x, top);
    top += 8 * h / 3;
    for (std::size_t i = 1; i < facts_.size(); ++i) {
        facts_[i]->move(x, top);
        top += 4 * h / 3;
    }
}

int TKarta::exec()
{
    setModal(true);
    platform::showAsScreen(this);
    return QDialog::exec();
}

void TKarta::Panel1Click() { close(); }

} // namespace britain

// The menus open this form by its class name.
namespace britain {
namespace {

[[maybe_unused]] const bool kRegistered = core::registerForm("TKarta", [](ProgramState &s, QWidget *parent) {
    return new TKarta(s, parent);
});

} // namespace
} // namespace britain
