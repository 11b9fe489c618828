#include "britain/MapScreen.h"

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
// Type more than half as large again as the design's would crowd the facts
// beside the map on a large screen.
constexpr int kMostTypePercent = 150;

int mapTypePercent(const ProgramState &s) { return std::min(typePercent(s), kMostTypePercent); }

} // namespace

MapScreen::MapScreen(ProgramState &state, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state)
{
    setObjectName(QStringLiteral("Karta"));
    setWindowTitle(QStringLiteral("Storbritannien"));
    resize(platform::screenSize());
    paintBackground(this, QColor(192, 192, 192));
    const int pc = mapTypePercent(state_);

    mapPicture_ = new QLabel(this);
    mapPicture_->setObjectName(QStringLiteral("Image1"));
    titleLabel_ = makeLabel(this, QStringLiteral("Label1"), arialPixels(platform::scaled(35, pc), true), kBlue);
    for (std::size_t i = 0; i < kFacts.size(); ++i) {
        facts_[i] = makeLabel(this, QStringLiteral("Label%1").arg(i + 2), arialPoints(kFactStartPoints, true), kNavy);
        facts_[i]->setText(QString::fromUtf16(kFacts[i]));
    }
    cancelPanel_ = new CaptionPanel(this, QStringLiteral("Panel1"), QStringLiteral("&Avbryt"),
                              arialPixels(platform::scaled(21, pc), true));
    connect(cancelPanel_, &CaptionPanel::clicked, this, &MapScreen::cancel);

    createControls();
    // A pupil expects Esc to close a screen, and Alt+A is the panel's letter.
    closeOnEscapeOrAltA(this, [this] { cancel(); });
}

void MapScreen::createControls()
{
    const QSize screen = platform::screenSize();
    const int screenWidth = screen.width();
    const int screenHeight = screen.height();
    const int margin = state_.marginUnit;

    titleLabel_->setText(QStringLiteral("STORBRITANNIEN"));
    titleLabel_->adjustSize();
    if (showPicture(state_, QStringLiteral("BRLMAP.BMP"), mapPicture_)) {
        // The map as large as the screen allows: from the title's height to
        // a margin above the foot of the screen, and at most half its width,
        // so that the facts keep their column. It is drawn for the largest
        // screens and only ever made smaller, names and all.
        const QSize room(std::max(1, screenWidth / 2 - margin), std::max(1, screenHeight - titleLabel_->height() - margin));
        const QPixmap drawn = mapPicture_->pixmap();
        if (drawn.width() > room.width() || drawn.height() > room.height()) {
            const QPixmap shown = drawn.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            mapPicture_->setPixmap(shown);
            mapPicture_->resize(shown.size());
        }
    }
    mapPicture_->move(margin, 0);
    const int x = mapPicture_->width() + 3 * margin;
    titleLabel_->move(x, titleLabel_->height());
    mapPicture_->move(mapPicture_->x(), titleLabel_->y());

    cancelPanel_->fitCaption(margin);
    cancelPanel_->move(x + (screenWidth - x - cancelPanel_->width()) / 2, screenHeight - 3 * cancelPanel_->height() / 2);

    const int start = std::max(kFactLowestPoints, platform::scaled(kFactStartPoints, mapTypePercent(state_)));
    factPoints_ = fitFacts(start, screenWidth - x - margin, kFactLowestPoints);
    placeFacts(x);
    titleLabel_->raise();

    // The design's own screen: the sizes that are known to fit beside its map.
    if (screenWidth == 640) {
        titleLabel_->setFont(arialPoints(16, true));
        titleLabel_->adjustSize();
        factPoints_ = kFactLowestPoints;
        for (QLabel *l : facts_) {
            l->setFont(arialPoints(factPoints_, true));
            l->adjustSize();
        }
    }
    centre();
}

void MapScreen::centre()
{
    const QSize screen = platform::screenSize();
    const int margin = state_.marginUnit;
    QList<QWidget *> block{mapPicture_, titleLabel_};
    int right = titleLabel_->geometry().right() + 1;
    int bottom = mapPicture_->geometry().bottom() + 1;
    for (QLabel *l : facts_) {
        block << l;
        right = std::max(right, l->geometry().right() + 1);
        bottom = std::max(bottom, l->geometry().bottom() + 1);
    }
    // The room left at the right and below is shared out on both sides; a
    // block that fills its screen stays where it is.
    const int top = titleLabel_->y();
    const int dx = std::max(0, (screen.width() - margin - right) / 2);
    const int dy = std::max(0, (cancelPanel_->y() - bottom - top) / 2);
    for (QWidget *w : block)
        w->move(w->pos() + QPoint(dx, dy));
    // The panel under the middle of the text column.
    const int column = titleLabel_->x();
    cancelPanel_->move(column + (right + dx - column - cancelPanel_->width()) / 2, cancelPanel_->y());
}

int MapScreen::fitFacts(int start, int available, int lowest)
{
    const int factsTop = titleLabel_->y() + 3 * titleLabel_->height() / 2;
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
        if (points <= lowest || (widest <= available && bottom + h / 2 <= cancelPanel_->y()))
            return points;
    }
}

void MapScreen::placeFacts(int x)
{
    titleLabel_->move(x, titleLabel_->y());
    const int h = facts_[0]->height();
    int top = titleLabel_->y() + 3 * titleLabel_->height() / 2;
    facts_[0]->move(x, top);
    top += 8 * h / 3;
    for (std::size_t i = 1; i < facts_.size(); ++i) {
        facts_[i]->move(x, top);
        top += 4 * h / 3;
    }
}

int MapScreen::exec()
{
    setModal(true);
    platform::showAsScreen(this);
    return QDialog::exec();
}

void MapScreen::cancel() { close(); }

} // namespace britain

// The menus open this form by its class name.
namespace britain {
namespace {

[[maybe_unused]] const bool kRegistered = core::registerForm("MapScreen", [](ProgramState &s, QWidget *parent) {
    return new MapScreen(s, parent);
});

} // namespace
} // namespace britain
