#include "britain/TFlagga.h"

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

TFlagga::TFlagga(ProgramState &state, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state)
{
    setObjectName(QStringLiteral("Flagga"));
    setWindowTitle(QStringLiteral("Storbritannien"));
    resize(platform::screenSize());
    paintBackground(this, Qt::white);

    Label1 = makeLabel(this, QStringLiteral("Label1"), QFont(), kBlue);
    Label1->setText(QStringLiteral("Union Jack"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    FlagLabel1 = makeLabel(this, QStringLiteral("FlagLabel1"), QFont(), kNavy);
    Flaglabel2 = makeLabel(this, QStringLiteral("Flaglabel2"), QFont(), kNavy);
    Flaglabel3 = makeLabel(this, QStringLiteral("Flaglabel3"), QFont(), kNavy);
    Panel1 = new CaptionPanel(this, QStringLiteral("Panel1"), QStringLiteral("&Avbryt"), QFont());
    connect(Panel1, &CaptionPanel::clicked, this, &TFlagga::Panel1Click);

    FormCreate();
    // The form sees every key before its controls: Esc and Alt+A close it.
    closeOnEscapeOrAltA(this, [this] { Panel1Click(); });
}

void TFlagga::FormCreate()
{
    showPicture(state_, flagFileFor(platform::screenSize().width()), Image1);
    FlagLabel1->setText(QStringLiteral("Unions- och nationalflagga fastställd 1801."));
    Flaglabel2->setText(QStringLiteral("Det korrekta namnet är egentligen the Union Flag."));
    Flaglabel3->clear();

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
    if (over >= 0 && !Image1->pixmap().isNull()) {
        const QPixmap own = Image1->pixmap();
        const int height = std::max(1, own.height() - over - std::max(1, state_.MarginUnit / 2));
        Image1->setPixmap(own.scaledToHeight(height, Qt::SmoothTransformation));
        Image1->resize(Image1->pixmap().size());
        layOut(percent);
    }
}

int TFlagga::layOut(int percent)
{
    const QSize screen = platform::screenSize();
    const int W = screen.width();
    const int H = screen.height();
    const int M = state_.MarginUnit;

    Label1->setFont(arialPixels(platform::scaled(35, percent), true));
    Label1->adjustSize();
    Label1->move((W - Label1->width()) / 2, Label1->height() / 2);
    Label1->raise();
    Image1->move((W - Image1->width()) / 2, Label1->y() + 3 * Label1->height() / 2);

    const QFont lines = arialPixels(platform::scaled(19, percent), true);
    for (QLabel *l : {FlagLabel1, Flaglabel2, Flaglabel3}) {
        l->setFont(lines);
        l->adjustSize();
    }
    // An empty line keeps a line's height, as a line of text has.
    const int h = QFontMetrics(lines).height();
    const int top1 = Image1->y() + Image1->height() + h / 3;
    const int top2 = top1 + 3 * h / 2;
    const int top3 = top2 + 3 * h / 2;
    FlagLabel1->move((W - FlagLabel1->width()) / 2, top1);
    Flaglabel2->move((W - Flaglabel2->width()) / 2, top2);
    Flaglabel3->move((W - Flaglabel3->width()) / 2, top3);

    Panel1->setFont(arialPixels(platform::scaled(21, percent), true));
    Panel1->fitCaption(M);
    Panel1->move((W - Panel1->width()) / 2, H - 3 * Panel1->height() / 2);

    // The lines end half a line above the panel.
    int bottom = 0;
    for (QLabel *l : {FlagLabel1, Flaglabel2, Flaglabel3})
        if (!l->text().isEmpty())
            bottom = std::max(bottom, l->y() + h + h / 2);
    return bottom - Panel1->y();
}

int TFlagga::exec()
{
    setModal(true);
    platform::showAsScreen(this);
    return QDialog::exec();
}

void TFlagga::Panel1Click() { close(); }

} // namespace britain

// The menus open this form by its class name.
namespace britain {
namespace {

[[maybe_unused]] const bool kRegistered = core::registerForm("TFlagga", [](ProgramState &s, QWidget *parent) {
    return new TFlagga(s, parent);
});

} // namespace
} // namespace britain
