#include "britain/THymn.h"

#include "britain/InfoScreen.h"
#include "controls/Look.h"
#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "platform/FormScaling.h"
#include "platform/Screen.h"
#include "services/Sounds.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <array>

namespace britain {
namespace {

using namespace look;

// The first verse as it has been sung since 2022.
constexpr std::array<const char *, 7> kVerse = {
    "God save our gracious King,",
    "long live our noble King,",
    "God save the King!",
    "Send him victorious,",
    "happy and glorious,",
    "long to reign over us;",
    "God save the King!",
};

QFont boldPoints(double points)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

} // namespace

VerseSurface::VerseSurface(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Image1"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void VerseSurface::setVerse(const QStringList &lines, const QFont &font, const QColor &colour, int x, const QList<int> &tops)
{
    lines_ = lines;
    font_ = font;
    colour_ = colour;
    x_ = x;
    tops_ = tops;
    update();
}

QRect VerseSurface::lineRect(int i) const
{
    const QFontMetrics fm(font_);
    return QRect(x_, tops_.value(i), fm.horizontalAdvance(lines_.value(i)), fm.height());
}

void VerseSurface::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font_);
    p.setPen(colour_);
    const QFontMetrics fm(font_);
    for (int i = 0; i < lines_.size() && i < tops_.size(); ++i)
        p.drawText(x_, tops_[i] + fm.ascent(), lines_[i]);
}

THymn::THymn(ProgramState &state, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state), pc_(typePercent(state))
{
    setObjectName(QStringLiteral("Hymn"));
    setWindowTitle(QStringLiteral("Storbritannien"));
    resize(platform::screenSize());
    paintBackground(this, Qt::white);

    Image1 = new VerseSurface(this);
    Label1 = makeLabel(this, QStringLiteral("Label1"), arialPixels(platform::scaled(35, pc_), true), kBlue);
    Label1->setText(QStringLiteral("GOD SAVE THE KING"));
    const QFont credits = arialPixels(platform::scaled(13, pc_), true);
    KompLabel1 = makeLabel(this, QStringLiteral("KompLabel1"), credits, Qt::black);
    KompLabel1->setText(QStringLiteral("Musik  traditionell melodi."));
    KompLabel2 = makeLabel(this, QStringLiteral("KompLabel2"), credits, Qt::black);
    KompLabel2->setText(QStringLiteral("Text  okänd författare."));

    const QFont buttons = arialPixels(platform::scaled(17, pc_), true);
    auto button = [&](QWidget *panel, const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, panel);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(buttons);
        return b;
    };
    SpelaPanel1 = raisedPanel(this, QStringLiteral("SpelaPanel1"), kBlue);
    Button2 = button(SpelaPanel1, "Button2", QStringLiteral("&Spela upp"));
    Button3 = button(SpelaPanel1, "Button3", QStringLiteral("A&vbryt Uppspelning"));
    Button3->hide();
    AvbrytPanel1 = raisedPanel(this, QStringLiteral("AvbrytPanel1"), kBlue);
    Button1 = button(AvbrytPanel1, "Button1", QStringLiteral("&Avbryt"));
    connect(Button1, &QPushButton::clicked, this, &THymn::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &THymn::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &THymn::Button3Click);

    FormCreate();
    // "&Avbryt" is the cancel button: Esc presses it, and so does Alt+A
    // wherever the focus is.
    closeOnEscapeOrAltA(this, [this] { Button1->click(); });
    Button2->setFocus();
}

void THymn::FormCreate()
{
    const QSize screen = platform::screenSize();
    const int W = screen.width();
    const int H = screen.height();
    const int M = state_.MarginUnit;

    Label1->adjustSize();
    Label1->move((W - Label1->width()) / 2, platform::scaled(16, pc_));
    T = Label1->y() + 2 * Label1->height();
    S = 4 * QFontMetrics(arialPixels(platform::scaled(24, pc_), true)).height() / 3;
    played_ = false;

    Image1->setGeometry(0, 0, W, H);

    // Both panels as large as the longest caption needs; the play panel holds
    // its two buttons in the same place.
    const QFontMetrics fm(Button3->font());
    int captionWidth = 0;
    for (QPushButton *b : {Button1, Button2, Button3})
        captionWidth = std::max(captionWidth, fm.horizontalAdvance(b->text().remove(QLatin1Char('&'))));
    const QSize buttonSize(captionWidth + 2 * M + platform::scaled(12, pc_), fm.height() + M);
    const int inset = AvbrytPanel1->frameWidth() + M / 2;
    const QSize panelSize = buttonSize + QSize(2 * inset, 2 * inset);
    for (QFrame *panel : {AvbrytPanel1, SpelaPanel1})
        panel->resize(panelSize);
    for (QPushButton *b : {Button1, Button2, Button3})
        b->setGeometry(QRect(QPoint(inset, inset), buttonSize));
    const int buttonsTop = H - 4 * AvbrytPanel1->height() / 3;
    const int a = (W - 2 * AvbrytPanel1->width()) / 2;
    SpelaPanel1->move(a - M, buttonsTop);
    AvbrytPanel1->move(a + SpelaPanel1->width() + M, buttonsTop);

    KompLabel1->adjustSize();
    KompLabel2->adjustSize();
    KompLabel1->move((W - KompLabel1->width()) / 2, Label1->y() + 4 * Label1->height() / 3);
    KompLabel2->move(KompLabel1->x(), KompLabel1->y() + 4 * KompLabel1->height() / 3);

    NationalHymn();
    SkrivHymnen();
}

void THymn::NationalHymn()
{
    verse_.clear();
    for (const char *line : kVerse)
        verse_ << QString::fromLatin1(line);
}

void THymn::SkrivHymnen()
{
    // The left edge comes from the first line measured in 18 point; the lines
    // are drawn in 14, so the verse stands a little left of the middle.
    const int W = platform::screenSize().width();
    const double scale = pc_ / 100.0;
    const int w = QFontMetrics(boldPoints(18 * scale)).horizontalAdvance(verse_.value(0));
    const int x = (W - w) / 2;
    QList<int> tops;
    for (int i = 1; i <= verse_.size(); ++i)
        tops << T + i * S;
    Image1->setVerse(verse_, boldPoints(14 * scale), kNavy, x, tops);
}

int THymn::exec()
{
    setModal(true);
    platform::showAsScreen(this);
    return QDialog::exec();
}

void THymn::done(int result)
{
    if (played_)
        services::stopSound();
    QDialog::done(result);
}

void THymn::Button1Click() { reject(); }

void THymn::Button2Click()
{
    // The anthem lies directly in LJUD: it is looked up without the sound
    // sub-folder an exercise may have set, which stays for the exercises.
    ProgramState ljud = state_;
    ljud.SoundSubfolder.clear();
    const QString name = QString::fromLatin1(kAnthemFile);
    const bool there = !services::soundPath(ljud, name).isEmpty();
    // Plays, or tells the pupil the recording is missing.
    services::SpelaUppWavLjud(ljud, name);
    if (!there)
        return;
    played_ = true;
    Button2->hide();
    Button3->show();
    Button1->setFocus();
}

void THymn::Button3Click()
{
    if (played_)
        services::stopSound();
    Button3->hide();
    Button2->show();
    Button2->setFocus();
}

} // namespace britain

// The menus open this form by its class name.
namespace britain {
namespace {

[[maybe_unused]] const bool kRegistered = core::registerForm("THymn", [](ProgramState &s, QWidget *parent) {
    return new THymn(s, parent);
});

} // namespace
} // namespace britain
