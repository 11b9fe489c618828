/*
 * Builds a full-screen about dialog: a background picture covering the screen, a title with the
 * version and an optional upgrade line, six role and name credit pairs, three side pictures, two
 * clickable icons beside a leave button, and two panels that start hidden. The constructor creates
 * the widgets bottom to top so later ones paint over earlier ones. createControls then scales
 * them, loads the pictures whose sizes the layout depends on, and places everything from the
 * screen size and the margin unit. Clicks arrive through the event filter: an icon toggles its own
 * panel and hides the other, and a click on the background or on a panel hides both. The form is
 * also registered under its class name so that the menus can create it.
 */
#include "menus/AboutBox.h"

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

// One credit line: the object names and texts of its role label and its names label, and its
// vertical slot.
struct Credit
{
    const char *roleObject;
    const char16_t *role;
    const char *namesObject;
    const char16_t *names;
    int line; // top, in credit-line heights below the top of the title
};

// Slots run from 5 to 14; the jump from 12 to 14 leaves an empty line before the maker. layOut
// sizes the panels from the first and last entries, so those two must stay first and last.
constexpr std::array<Credit, AboutBox::kCreditLines> kCredits = {{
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
// Passed to panel() as a pointer and a count, like kProjectLines; entry 0 is drawn bold as the
// heading.
constexpr std::array<const char16_t *, 2> kSupportLines = {
    u"Du kan få support från:",
    u"din skolas IT-ansvarige eller lärare",
};

// The member pointer lets loadPictures fill each label from a table; designSize is used when the
// file is not found.
struct Picture
{
    QLabel *AboutBox::*field;
    const char *file;
    QSize designSize; // the place a missing picture leaves empty
};

// A text on the background or on a panel: a click on it is a click on what lies beneath.
QLabel *textLabel(QWidget *parent, const char *object, const QString &text, const QFont &font, const QColor &colour)
{
    // Transparent to the mouse, so the click falls through to the background or panel beneath,
    // whose event filter reacts to it.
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
    // Hidden until its icon is clicked.
    p->hide();
    return p;
}

// Only direct children, which are just the line labels; layOut uses first() to measure the line
// step and last() for the text height.
QList<QLabel *> panelLines(QFrame *p) { return p->findChildren<QLabel *>(Qt::FindDirectChildrenOnly); }

} // namespace

AboutBox::AboutBox(ProgramState &state, QWidget *parent) : QDialog(parent), state_(state)
{
    // The object name stays as it is, since other code may look the form up by it.
    setObjectName(QStringLiteral("OmVeka"));
    setWindowTitle(QStringLiteral("Om Vistra"));
    resize(platform::screenSize());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    // Created bottom to top: the background first, the panels last.
    background_ = new QLabel(this);
    background_->setObjectName(QStringLiteral("Image1"));
    background_->setAlignment(Qt::AlignCenter);
    // Clicks on bare background reach this dialog and close any open panel.
    background_->installEventFilter(this);

    titleLabel_ = textLabel(this, "Label1", QStringLiteral("Vistra ") + QLatin1String(kVistraVersion), arialPixels(44, true), kNavy);
    upgradeLabel_ = textLabel(this, "upgradeLabel", QStringLiteral("Uppgraderad: ") + state_.upgradeNote,
                             arialPixels(15, false), kNavy);
    // An installation that was never upgraded has nothing to say on that line.
    upgradeLabel_->setVisible(!state_.upgradeNote.trimmed().isEmpty());
    // Index i pairs roles_[i] and names_[i] with kCredits[i], and layOut relies on that pairing
    // for each line's slot.
    for (std::size_t i = 0; i < kCredits.size(); ++i) {
        const Credit &c = kCredits[i];
        roles_[i] = textLabel(this, c.roleObject, QString::fromUtf16(c.role), arialPixels(17, true), kNavy);
        names_[i] = textLabel(this, c.namesObject, QString::fromUtf16(c.names), arialPixels(17, true), Qt::black);
    }

    // The labels are created empty here; loadPictures gives them pixmaps and sizes later.
    const std::pair<QLabel **, const char *> pictures[] = {
        {&sidePicture1_, "Image4"}, {&sidePicture2_, "Image5"}, {&sidePicture3_, "Image6"}, {&projectIcon_, "Image2"}, {&supportIcon_, "Image3"}};
    for (const auto &[field, object] : pictures) {
        *field = new QLabel(this);
        (*field)->setObjectName(QString::fromLatin1(object));
        (*field)->setAlignment(Qt::AlignCenter);
    }
    // The side pictures are part of the background.
    for (QLabel *side : {sidePicture1_, sidePicture2_, sidePicture3_})
        side->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The icons are not mouse-transparent, so the click lands on them and the filter toggles a
    // panel.
    for (QLabel *icon : {projectIcon_, supportIcon_}) {
        icon->setCursor(Qt::PointingHandCursor);
        icon->installEventFilter(this);
    }

    // The ampersand makes Alt+L press the button.
    leaveButton_ = new QPushButton(QStringLiteral("&Leave"), this);
    leaveButton_->setObjectName(QStringLiteral("Button1"));
    leaveButton_->setFont(arialPixels(17, true));
    leaveButton_->resize(130, 32);
    connect(leaveButton_, &QPushButton::clicked, this, &QDialog::reject);

    projectPanel_ = panel(this, "Panel1", kLime, kProjectLines.data(), kProjectLines.size(), Qt::black);
    supportPanel_ = panel(this, "Panel2", kRed, kSupportLines.data(), kSupportLines.size(), Qt::white);
    // The panel's labels let clicks through, so a click anywhere on an open panel reaches its
    // filter and closes it.
    for (QFrame *p : {projectPanel_, supportPanel_})
        p->installEventFilter(this);

    // Must run after every widget exists, because it scales and places all of them.
    createControls();
    // Escape goes through the button's click, so it takes the same path as the button.
    cancelOnEscape(this, [this] { leaveButton_->click(); });
}

AboutBox::~AboutBox() = default;

void AboutBox::createControls()
{
    // Runs before loadPictures and layOut, so picture sizes and positions set there are not scaled
    // again; at 100 percent it is skipped.
    if (state_.scalePercent != 100)
        platform::scaleChildren(this, state_.scalePercent);
    loadPictures();
    layOut();
    leaveButton_->setFocus();
}

void AboutBox::loadPictures()
{
    // Pictures keep their own size; the design size holds the place of a missing one.
    const Picture pictures[] = {
        {&AboutBox::sidePicture1_, "OMSIDA1.BMP", {160, 120}},
        {&AboutBox::sidePicture2_, "OMSIDA2.BMP", {160, 120}},
        {&AboutBox::sidePicture3_, "OMSIDA3.BMP", {160, 120}},
        {&AboutBox::projectIcon_, "OMINFO.BMP", {64, 64}},
        {&AboutBox::supportIcon_, "OMHJALP.BMP", {64, 64}},
        {&AboutBox::background_, "OMVISTRA.BMP", {}},
    };
    for (const Picture &p : pictures) {
        QLabel *label = this->*p.field;
        // The program folder is searched first and then the data folder, both under BILD.
        QString path = files::findPath(state_.programFolder, {QStringLiteral("BILD"), QString::fromLatin1(p.file)});
        if (path.isEmpty())
            path = files::findPath(state_.dataFolder, {QStringLiteral("BILD"), QString::fromLatin1(p.file)});
        // An empty path gives a null pixmap, which the code below treats as a missing picture.
        const QPixmap pm = path.isEmpty() ? QPixmap() : QPixmap(path);
        // The background has no design size; if it is missing, the white dialog palette shows
        // through.
        if (label == background_) {
            // The background covers the screen, keeping its proportions, centred.
            if (!pm.isNull())
                label->setPixmap(pm.scaled(platform::screenSize(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
            continue;
        }
        // The label takes the picture's own size, which layOut places by.
        label->resize(pm.isNull() ? p.designSize : pm.size());
        if (pm.isNull())
            continue;
        if (label == projectIcon_ || label == supportIcon_) {
            // The icons stand on the sky: the colour of their corner is see-through.
            QPixmap icon = pm;
            // Every pixel of the top-left colour becomes see-through, not only the pixels touching
            // the corner.
            icon.setMask(icon.createMaskFromColor(icon.toImage().pixelColor(0, 0), Qt::MaskInColor));
            label->setPixmap(icon);
        } else {
            label->setPixmap(pm);
        }
    }
}

void AboutBox::layOut()
{
    const QSize screen = platform::screenSize();
    const int screenWidth = screen.width();
    const int screenHeight = screen.height();
    const int margin = state_.marginUnit;

    // 1. Background and leave button.
    background_->setGeometry(0, 0, screenWidth, screenHeight);
    // Centred, with its top five quarters of its height above the bottom edge. Example: a height
    // of 32 on 1080 gives y = 1040 and leaves an 8 px gap below.
    leaveButton_->move((screenWidth - leaveButton_->width()) / 2, screenHeight - 5 * leaveButton_->height() / 4);

    // 2. The two icons beside the button, their bottoms a fifth of its height above it.
    const int iconTop = leaveButton_->y() - leaveButton_->height() / 5 - projectIcon_->height();
    projectIcon_->move(leaveButton_->x() - 2 * margin - projectIcon_->width(), iconTop);
    supportIcon_->move(leaveButton_->x() + leaveButton_->width() + 2 * margin, iconTop);

    // 4. (before 3: the credits keep clear of them) The side pictures, evenly down the left edge.
    const int sideGap = (screenHeight - sidePicture1_->height() - sidePicture2_->height() - sidePicture3_->height()) / 4;
    sidePicture1_->move(0, sideGap);
    sidePicture2_->move(0, 2 * sideGap + sidePicture1_->height());
    sidePicture3_->move(0, 3 * sideGap + sidePicture1_->height() + sidePicture2_->height());
    // All side pictures sit at x = 0, so the widest one marks their right edge.
    const int sideRight = std::max({sidePicture1_->width(), sidePicture2_->width(), sidePicture3_->width()});

    // 3. Title, upgrade line and credits.
    for (QLabel *l : {titleLabel_, upgradeLabel_})
        l->adjustSize();
    int roleWidth = 0;
    int namesWidth = 0;
    for (std::size_t i = 0; i < kCredits.size(); ++i) {
        roles_[i]->adjustSize();
        names_[i]->adjustSize();
        roleWidth = std::max(roleWidth, roles_[i]->width());
        namesWidth = std::max(namesWidth, names_[i]->width());
    }
    // Every credit label uses the same font, so the first label's height serves as the line unit.
    const int lineHeight = roles_[0]->height();
    // Centres the 18-line block above the icons. Example: with a line height of 20 and iconTop
    // 970, (970 − 360) / 2 = 305.
    const int titleTop = (iconTop - kCreditBlockLines * lineHeight) / 2;
    titleLabel_->move((screenWidth - titleLabel_->width()) / 2, titleTop);
    // Placed even when hidden, directly under the title.
    upgradeLabel_->move((screenWidth - upgradeLabel_->width()) / 2, titleTop + titleLabel_->height());
    // The credits stand centred as a block, but clear of the side pictures.
    const int blockWidth = roleWidth + 2 * margin + namesWidth;
    // Example: screen 1000, block width 600, sideRight 160, margin 8 gives max(200, 176) = 200; a
    // wider block would be pushed right of the pictures.
    const int rolesLeft = std::max((screenWidth - blockWidth) / 2, sideRight + 2 * margin);
    for (std::size_t i = 0; i < kCredits.size(); ++i) {
        const int top = titleTop + kCredits[i].line * lineHeight;
        roles_[i]->move(rolesLeft, top);
        names_[i]->move(rolesLeft + roleWidth + 2 * margin, top);
    }

    // 5. The panels over the credits, from the first credit line. Each hides
    // the credit lines it stands on, so no text peeks out beside it; the
    // maker's line stays in view below.
    int panelTextWidth = 0;
    for (QFrame *p : {projectPanel_, supportPanel_})
        for (QLabel *l : panelLines(p)) {
            l->adjustSize();
            panelTextWidth = std::max(panelTextWidth, l->width());
        }
    const QList<QLabel *> projectLines = panelLines(projectPanel_);
    // Panel lines are spaced at one and a half heading heights.
    const int panelLineStep = 3 * projectLines.first()->height() / 2;
    const int frame = projectPanel_->frameWidth();
    const int creditsRight = rolesLeft + blockWidth;
    // Symmetric about the screen centre, so a centred panel covers both the left and the right end
    // of the credits. Example: rolesLeft 250, creditsRight 700 on a 1000 px screen gives 2·250 +
    // 16 = 516.
    const int coverWidth = 2 * std::max(screenWidth / 2 - rolesLeft, creditsRight - screenWidth / 2) + 2 * margin;
    // With slots 5 and 14 this is 8 lines, so the panel ends at slot 13 and the maker's line stays
    // visible.
    const int coverHeight = (kCredits.back().line - 1 - kCredits.front().line) * lineHeight;
    // Both panels share one size: whichever is larger of what their text needs and what covers the
    // credits.
    const QSize panelSize(std::max(panelTextWidth + 4 * margin + 2 * frame, coverWidth),
                          std::max(int(projectLines.size()) * panelLineStep + 2 * margin + 2 * frame, coverHeight));
    // Horizontally centred, with its top on the first credit slot.
    const QPoint panelPos((screenWidth - panelSize.width()) / 2, titleTop + kCredits.front().line * lineHeight);
    for (QFrame *p : {projectPanel_, supportPanel_}) {
        p->setGeometry(QRect(panelPos, panelSize));
        const QList<QLabel *> lines = panelLines(p);
        // The lines stand together in the middle of the panel.
        int textWidth = 0;
        for (QLabel *l : lines)
            textWidth = std::max(textWidth, l->width());
        // The steps between lines plus the height of the last line.
        const int textHeight = int(lines.size() - 1) * panelLineStep + lines.last()->height();
        int y = (panelSize.height() - textHeight) / 2;
        for (QLabel *l : lines) {
            // The lines share one left edge, chosen so that the widest line is centred.
            l->move((panelSize.width() - textWidth) / 2, y);
            y += panelLineStep;
        }
    }
}

// Shown full screen through the platform layer, then run modally until the leave button or Escape
// rejects it.
int AboutBox::exec()
{
    setModal(true);
    platform::showAsScreen(this);
    return QDialog::exec();
}

void AboutBox::clickBackground() { hidePanels(); }

void AboutBox::toggleProjectPanel()
{
    supportPanel_->hide();
    // The other panel is hidden first, so at most one panel is open.
    projectPanel_->setHidden(!projectPanel_->isHidden());
}

void AboutBox::toggleSupportPanel()
{
    projectPanel_->hide();
    supportPanel_->setHidden(!supportPanel_->isHidden());
}

void AboutBox::hidePanels()
{
    projectPanel_->hide();
    supportPanel_->hide();
}

bool AboutBox::eventFilter(QObject *watched, QEvent *e)
{
    // Only a left-button release counts; presses and other buttons are ignored.
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        if (watched == projectIcon_)
            toggleProjectPanel();
        else if (watched == supportIcon_)
            toggleSupportPanel();
        else if (watched == background_)
            clickBackground();
        else if (watched == projectPanel_ || watched == supportPanel_)
            hidePanels();
    }
    // The event is never consumed, so the watched widget still gets it.
    return QDialog::eventFilter(watched, e);
}

// The menus open this form by its class name.
namespace {

// The constant exists only so that the registration call runs while the program's statics are
// initialised.
[[maybe_unused]] const bool kRegistered = core::registerForm("AboutBox", [](ProgramState &s, QWidget *parent) {
    return new AboutBox(s, parent);
});

} // namespace
