#include "britain/FlagScreen.h"

#include "britain/InfoScreen.h"
#include "controls/Look.h"
#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "platform/FormScaling.h"
#include "platform/Screen.h"

#include <QLabel>
#include <algorithm>

namespace britain {

using namespace look;

QString flagFileFor(int screenWidth)
{
    if (screenWidth < 700)
        return QStringLiteral("BRFLAGG1.BMP");
    if (screenWidth <= 900)
        return QStringLiteral("BRFLAGG2.BMP");
    return QStringLiteral("BRFLAGG3.BMP");
}

FlagScreen::FlagScreen(ProgramState &state, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state)
{
    setObjectName(QStringLiteral("Flagga"));
    setWindowTitle(QStringLiteral("Storbritannien"));
    resize(platform::screenSize());
    paintBackground(this, Qt::white);

    titleLabel_ = makeLabel(this, QStringLiteral("Label1"), QFont(), kBlue);
    titleLabel_->setText(QStringLiteral("Union Jack"));
    flagPicture_ = new QLabel(this);
    flagPicture_->setObjectName(QStringLiteral("Image1"));
    flagNoteLabel1_ = makeLabel(this, QStringLiteral("flagNoteLabel1"), QFont(), kNavy);
    flagNoteLabel2_ = makeLabel(this, QStringLiteral("flagNoteLabel2"), QFont(), kNavy);
    flagNoteLabel3_ = makeLabel(this, QStringLiteral("flagNoteLabel3"), QFont(), kNavy);
    cancelPanel_ = new CaptionPanel(this, QStringLiteral("Panel1"), QStringLiteral("&Avbryt"), QFont());
    connect(cancelPanel_, &CaptionPanel::clicked, this, &FlagScreen::cancel);

    createControls();
    // The form sees every key before its controls: Esc and Alt+A close it.
    closeOnEscapeOrAltA(this, [this] { cancel(); });
}

void FlagScreen::createControls()
{
    showPicture(state_, flagFileFor(platform::screenSize().width()), flagPicture_);
    flagNoteLabel1_->setText(QStringLiteral("Unions- och nationalflagga fastställd 1801."));
    flagNoteLabel2_->setText(QStringLiteral("Det korrekta namnet är egentligen the Union Flag."));
    flagNoteLabel3_->clear();

    // The picture keeps its own size, so on a screen where the scaled type
    // would run into the panel the type steps back towards the design's size.
    int percent = typePercent(state_);
    int over = layOut(percent);
    while (over >= 0 && percent > 100) {
        percent = std::max(100, percent - 5);
        over = layOut(percent);
    }
    // A screen too low for the picture even then (a wide netbook's) shows it
    // smaller, in its proportions, so that the lines stay above the panel.
    if (over >= 0 && !flagPicture_->pixmap().isNull()) {
        const QPixmap own = flagPicture_->pixmap();
        const int height = std::max(1, own.height() - over - std::max(1, state_.marginUnit / 2));
        flagPicture_->setPixmap(own.scaledToHeight(height, Qt::SmoothTransformation));
        flagPicture_->resize(flagPicture_->pixmap().size());
        layOut(percent);
    }
}

int FlagScreen::layOut(int percent)
{
    const QSize screen = platform::screenSize();
    const int screenWidthPx = screen.width();
    const int screenHeightPx = screen.height();
    const int margin = state_.marginUnit;

    titleLabel_->setFont(arialPixels(platform::scaled(35, percent), true));
    titleLabel_->adjustSize();
    titleLabel_->move((screenWidthPx - titleLabel_->width()) / 2, titleLabel_->height() / 2);
    titleLabel_->raise();
    flagPicture_->move((screenWidthPx - flagPicture_->width()) / 2, titleLabel_->y() + 3 * titleLabel_->height() / 2);

    const QFont lines = arialPixels(platform::scaled(19, percent), true);
    for (QLabel *l : {flagNoteLabel1_, flagNoteLabel2_, flagNoteLabel3_}) {
        l->setFont(lines);
        l->adjustSize();
    }
    // An empty line keeps a line's height, as a line of text has.
    const int h = QFontMetrics(lines).height();
    const int top1 = flagPicture_->y() + flagPicture_->height() + h / 3;
    const int top2 = top1 + 3 * h / 2;
    const int top3 = top2 + 3 * h / 2;
    flagNoteLabel1_->move((screenWidthPx - flagNoteLabel1_->width()) / 2, top1);
    flagNoteLabel2_->move((screenWidthPx - flagNoteLabel2_->width()) / 2, top2);
    flagNoteLabel3_->move((screenWidthPx - flagNoteLabel3_->width()) / 2, top3);

    cancelPanel_->setFont(arialPixels(platform::scaled(21, percent), true));
    cancelPanel_->fitCaption(margin);
    cancelPanel_->move((screenWidthPx - cancelPanel_->width()) / 2, screenHeightPx - 3 * cancelPanel_->height() / 2);

    // The lines end half a line above the panel.
    int bottom = 0;
    for (QLabel *l : {flagNoteLabel1_, flagNoteLabel2_, flagNoteLabel3_})
        if (!l->text().isEmpty())
            bottom = std::max(bottom, l->y() + h + h / 2);
    return bottom - cancelPanel_->y();
}

int FlagScreen::exec()
{
    setModal(true);
    platform::showAsScreen(this);
    return QDialog::exec();
}

void FlagScreen::cancel() { close(); }

} // namespace britain

// The menus open this form by its class name.
namespace britain {
namespace {

[[maybe_unused]] const bool kRegistered = core::registerForm("FlagScreen", [](ProgramState &s, QWidget *parent) {
    return new FlagScreen(s, parent);
});

} // namespace
} // namespace britain
