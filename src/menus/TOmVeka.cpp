#include "menus/TOmVeka.h"

#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "controls/Look.h"
#include "platform/FormScaling.h"
#include "platform/Screen.h"
#include "services/FileLocation.h"

#include <QBitmap>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>

namespace {

using namespace look;

struct Credit
{
    const char *roleObject;
    const char16_t *role;
    const char *namesObject;
    const char16_t *names;
    int line; // top, in credit-line heights below the top of the title
};

constexpr std::array<Credit, TOmVeka::kCreditLines> kCredits = {{
    {"AuthorsLabel", u"Författare:", "AuthorsNamesLabel", u"Vistra-projektet", 5},
    {"ProgrammersLabel", u"Programmerare:", "ProgrammersNamesLabel", u"Vistra-projektet", 7},
    {"PhotoLabel", u"Foto:", "PhotoNamesLabel", u"Teckningar: Vistra-projektet", 9},
    {"SoundLabel", u"Ljud:", "SoundNamesLabel", u"Tal: eSpeak NG; fågelläten: härmningar", 11},
    {"MapLabel", u"Karta, musik:", "MapNamesLabel", u"Natural Earth; FluidR3 GM", 12},
    {"MakerLabel", u"Ett program från", "MakerNameLabel", u"Vistra-projektet, Sverige", 14},
}};
// The credits, title included, take this many credit-line heights.
constexpr int kCreditBlockLines = 18;

// The first line of each panel is its heading.
constexpr std::array<const char16_t *, 4> kProjectLines = {
    u"Vistra-projektet",
    u"Fri programvara under GPL 3 eller senare",
    u"Källkod och nyheter: se programmets README",
    u"Andra program från oss: inga ännu",
};
constexpr std::array<const char16_t *, 2> kSupportLines = {
    u"Du kan få support från:",
    u"din skolas IT-ansvarige eller lärare",
};

struct Picture
{
    QLabel *TOmVeka::*field;
    const char *file;
    QSize designSize; // the place a missing picture leaves empty
};

// A text on the background or on a panel: a click on it is a click on what lies beneath.
QLabel *textLabel(QWidget *parent, const char *object, const QString &text, const QFont &font, const QColor &colour)
{
    QLabel *l = makeLabel(parent, QString::fromLatin1(object), font, colour);
    l->setText(text);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

QFrame *panel(QWidget *parent, const char *object, const QColor &colour, const char16_t *const *lines, std::size_t count,
              const QColor &textColour)
{
    QFrame *p = raisedPanel(parent, QString::fromLatin1(object), colour);
    setTextColour(p, textColour);
    for (std::size_t i = 0; i < count; ++i) {
        const QByteArray name = QByteArray(object) + "Line" + QByteArray::number(int(i) + 1);
        textLabel(p, name.constData(), QString::fromUtf16(lines[i]), arialPixels(17, i == 0), textColour);
    }
    p->hide();
    return p;
}

QList<QLabel *> panelLines(QFrame *p) { return p->findChildren<QLabel *>(Qt::FindDirectChildrenOnly); }

} // namespace

TOmVeka::TOmVeka(ProgramState &state, QWidget *parent) : QDialog(parent), state_(state)
{
    setObjectName(QStringLiteral("OmVeka"));
    setWindowTitle(QStringLiteral("Om Vistra"));
    resize(platform::screenSize());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    // Created bottom to top: the background first, the panels last.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->installEventFilter(this);

    Label1 = textLabel(this, "Label1", QStringLiteral("Vistra ") + QLatin1String(kVistraVersion), arialPixels(44, true), kNavy);
    UppgradLabel = textLabel(this, "UppgradLabel", QStringLiteral("Uppgraderad : ") + state_.UpgradeNote,
                             arialPixels(15, false), kNavy);
    // An installation that was never upgraded has nothing to say on that line.
    UppgradLabel->setVisible(!state_.UpgradeNote.trimmed().isEmpty());
    for (std::size_t i = 0; i < kCredits.size(); ++i) {
        const Credit &c = kCredits[i];
        roles_[i] = textLabel(this, c.roleObject, QString::fromUtf16(c.role), arialPixels(17, true), kNavy);
        names_[i] = textLabel(this, c.namesObject, QString::fromUtf16(c.names), arialPixels(17, true), Qt::black);
    }

    const std::pair<QLabel **, const char *> pictures[] = {
        {&Image4, "Image4"}, {&Image5, "Image5"}, {&Image6, "Image6"}, {&Image2, "Image2"}, {&Image3, "Image3"}};
    for (const auto &[field, object] : pictures) {
        *field = new QLabel(this);
        (*field)->setObjectName(QString::fromLatin1(object));
        (*field)->setAlignment(Qt::AlignCenter);
    }
    // The side pictures are part of the background.
    for (QLabel *side : {Image4, Image5, Image6})
        side->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (QLabel *icon : {Image2, Image3}) {
        icon->setCursor(Qt::PointingHandCursor);
        icon->installEventFilter(this);
    }

    Button1 = new QPushButton(QStringLiteral("&Leave"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setFont(arialPixels(17, true));
    Button1->resize(130, 32);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);

    Panel1 = panel(this, "Panel1", kLime, kProjectLines.data(), kProjectLines.size(), Qt::black);
    Panel2 = panel(this, "Panel2", kRed, kSupportLines.data(), kSupportLines.size(), Qt::white);
    for (QFrame *p : {Panel1, Panel2})
        p->installEventFilter(this);

    FormCreate();
    cancelOnEscape(this, [this] { Button1->click(); });
}

TOmVeka::~TOmVeka() = default;

void TOmVeka::FormCreate()
{
    if (state_.ScalePercent != 100)
        platform::scaleChildren(this, state_.ScalePercent);
    loadPictures();
    layOut();
    Button1->setFocus();
}

void TOmVeka::loadPictures()
{
    // Pictures keep their own size; the design size holds the place of a missing one.
    const Picture pictures[] = {
        {&TOmVeka::Image4, "OMSIDA1.BMP", {160, 120}},
        {&TOmVeka::Image5, "OMSIDA2.BMP", {160, 120}},
        {&TOmVeka::Image6, "OMSIDA3.BMP", {160, 120}},
        {&TOmVeka::Image2, "OMINFO.BMP", {64, 64}},
        {&TOmVeka::Image3, "OMHJALP.BMP", {64, 64}},
        {&TOmVeka::Image1, "OMVISTRA.BMP", {}},
    };
    for (const Picture &p : pictures) {
        QLabel *label = this->*p.field;
        QString path = files::findPath(state_.ProgramFolder, {QStringLiteral("BILD"), QString::fromLatin1(p.file)});
        if (path.isEmpty())
            path = files::findPath(state_.DataFolder, {QStringLiteral("BILD"), QString::fromLatin1(p.file)});
        const QPixmap pm = path.isEmpty() ? QPixmap() : QPixmap(path);
        if (label == Image1) {
            // The background covers the screen, keeping its proportions, centred.
            if (!pm.isNull())
                label->setPixmap(pm.scaled(platform::screenSize(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
            continue;
        }
        label->resize(pm.isNull() ? p.designSize : pm.size());
        if (pm.isNull())
            continue;
        if (label == Image2 || label == Image3) {
            // The icons stand on the sky: the colour of their corner is see-through.
            QPixmap icon = pm;
            icon.setMask(icon.createMaskFromColor(icon.toImage().pixelColor(0, 0), Qt::MaskInColor));
            label->setPixmap(icon);
        } else {
            label->setPixmap(pm);
        }
    }
}

void TOmVeka::layOut()
{
    const QSize screen = platform::screenSize();
    const int W = screen.width();
    const int H = screen.height();
    const int M = state_.MarginUnit;

    // 1. Background and leave button.
    Image1->setGeometry(0, 0, W, H);
    Button1->move((W - Button1->width()) / 2, H - 5 * Button1->height() / 4);

    // 2. The two icons beside the button, their bottoms a fifth of its height above it.
    const int iconTop = Button1->y() - Button1->height() / 5 - Image2->height();
    Image2->move(Button1->x() - 2 * M - Image2->width(), iconTop);
    Image3->move(Button1->x() + Button1->width() + 2 * M, iconTop);

    // 4. (before 3: the credits keep clear of them) The side pictures, evenly down the left edge.
    const int F = (H - Image4->height() - Image5->height() - Image6->height()) / 4;
    Image4->move(0, F);
    Image5->move(0, 2 * F + Image4->height());
    Image6->move(0, 3 * F + Image4->height() + Image5->height());
    const int sideRight = std::max({Image4->width(), Image5->width(), Image6->width()});

    // 3. Title, upgrade line and credits.
    for (QLabel *l : {Label1, UppgradLabel})
        l->adjustSize();
    int roleWidth = 0;
    int namesWidth = 0;
    for (std::size_t i = 0; i < kCredits.size(); ++i) {
        roles_[i]->adjustSize();
        names_[i]->adjustSize();
        roleWidth = std::max(roleWidth, roles_[i]->width());
        namesWidth = std::max(namesWidth, names_[i]->width());
    }
    const int lineHeight = roles_[0]->height();
    const int titleTop = (iconTop - kCreditBlockLines * lineHeight) / 2;
    Label1->move((W - Label1->width()) / 2, titleTop);
    UppgradLabel->move((W - UppgradLabel->width()) / 2, titleTop + Label1->height());
    // The credits stand centred as a block, but clear of the side pictures.
    const int blockWidth = roleWidth + 2 * M + namesWidth;
    const int rolesLeft = std::max((W - blockWidth) / 2, sideRight + 2 * M);
    for (std::size_t i = 0; i < kCredits.size(); ++i) {
        const int top = titleTop + kCredits[i].line * lineHeight;
        roles_[i]->move(rolesLeft, top);
        names_[i]->move(rolesLeft + roleWidth + 2 * M, top);
    }

    // 5. The panels over the credits, from the first credit line. Each hides
    // the credit lines it stands on, so no text peeks out beside it; the
    // maker's line stays in view below.
    int panelTextWidth = 0;
    for (QFrame *p : {Panel1, Panel2})
        for (QLabel *l : panelLines(p)) {
            l->adjustSize();
            panelTextWidth = std::max(panelTextWidth, l->width());
        }
    const QList<QLabel *> projectLines = panelLines(Panel1);
    const int panelLineStep = 3 * projectLines.first()->height() / 2;
    const int frame = Panel1->frameWidth();
    const int creditsRight = rolesLeft + blockWidth;
    const int coverWidth = 2 * std::max(W / 2 - rolesLeft, creditsRight - W / 2) + 2 * M;
    const int coverHeight = (kCredits.back().line - 1 - kCredits.front().line) * lineHeight;
    const QSize panelSize(std::max(panelTextWidth + 4 * M + 2 * frame, coverWidth),
                          std::max(int(projectLines.size()) * panelLineStep + 2 * M + 2 * frame, coverHeight));
    const QPoint panelPos((W - panelSize.width()) / 2, titleTop + kCredits.front().line * lineHeight);
    for (QFrame *p : {Panel1, Panel2}) {
        p->setGeometry(QRect(panelPos, panelSize));
        const QList<QLabel *> lines = panelLines(p);
        // The lines stand together in the middle of the panel.
        int textWidth = 0;
        for (QLabel *l : lines)
            textWidth = std::max(textWidth, l->width());
        const int textHeight = int(lines.size() - 1) * panelLineStep + lines.last()->height();
        int y = (panelSize.height() - textHeight) / 2;
        for (QLabel *l : lines) {
            l->move((panelSize.width() - textWidth) / 2, y);
            y += panelLineStep;
        }
    }
}

int TOmVeka::exec()
{
    setModal(true);
    platform::showAsScreen(this);
    return QDialog::exec();
}

void TOmVeka::Image1Click() { PanelClick(); }

void TOmVeka::Image2Click()
{
    Panel2->hide();
    Panel1->setHidden(!Panel1->isHidden());
}

void TOmVeka::Image3Click()
{
    Panel1->hide();
    Panel2->setHidden(!Panel2->isHidden());
}

void TOmVeka::PanelClick()
{
    Panel1->hide();
    Panel2->hide();
}

bool TOmVeka::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        if (watched == Image2)
            Image2Click();
        else if (watched == Image3)
            Image3Click();
        else if (watched == Image1)
            Image1Click();
        else if (watched == Panel1 || watched == Panel2)
            PanelClick();
    }
    return QDialog::eventFilter(watched, e);
}

// The menus open this form by its class name.
namespace {

[[maybe_unused]] const bool kRegistered = core::registerForm("TOmVeka", [](ProgramState &s, QWidget *parent) {
    return new TOmVeka(s, parent);
});

} // namespace
