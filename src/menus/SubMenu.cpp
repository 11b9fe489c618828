#include "menus/SubMenu.h"

#include "core/Catalogue.h"
#include "core/ProgramState.h"
#include "controls/Look.h"
#include "core/FormRegistry.h"
#include "menus/MenuTable.h"
#include "platform/FormScaling.h"
#include "platform/Modal.h"
#include "platform/Screen.h"
#include "services/DataFiles.h"
#include "services/TextLayout.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <string>

namespace menus {
namespace {

using namespace look;

constexpr int kButtonLeft = 16;
constexpr int kFirstButtonTop = 40;
constexpr int kButtonStep = 28;
constexpr int kButtonHeight = 28;
constexpr int kMinButtonWidth = 205;
constexpr int kMaxFormWidth = 343;

} // namespace

void openForm(ProgramState &state, const char *className, QWidget *parent)
{
    QDialog *form = core::createForm(className, state, parent);
    if (!form)
        return;
    form->setAttribute(Qt::WA_DeleteOnClose);
    platform::runModal(form);
}

bool openExercise(ProgramState &state, const QString &dataFile, QWidget *parent)
{
    const std::string formClass(core::formOf(core::programNumberOf(dataFile)));
    if (formClass.empty() || !core::hasForm(formClass))
        return false;
    state.currentDataFile = dataFile;
    if (!services::checkDataFile(state, dataFile))
        return false;
    openForm(state, formClass.c_str(), parent);
    return true;
}

void SubMenu::open(ProgramState &state, const char *name, QWidget *parent)
{
    const Menu *menu = findMenu(name);
    if (!menu)
        return;
    auto *form = new SubMenu(state, *menu, parent);
    form->setAttribute(Qt::WA_DeleteOnClose);
    platform::runModal(form);
}

SubMenu::SubMenu(ProgramState &state, const Menu &menu, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state), menu_(menu)
{
    setObjectName(QString::fromLatin1(menu.name));
    setWindowTitle(QString::fromUtf16(menu.title));

    // Design size: wide enough for the longest caption, within the menus' widths.
    const QFont buttonFont = arialPixels(19, true);
    int buttonWidth = kMinButtonWidth;
    for (const MenuButton &b : menu.buttons)
        buttonWidth = std::max(buttonWidth, services::textWidth(buttonFont, QString::fromUtf16(b.caption)) + 24);
    buttonWidth = std::min(buttonWidth, kMaxFormWidth - 2 * kButtonLeft);
    const int n = static_cast<int>(menu.buttons.size());
    const int width = buttonWidth + 2 * kButtonLeft;
    const int height = kFirstButtonTop + n * kButtonStep + 14;
    resize(width, height);

    panel_ = raisedPanel(this, QStringLiteral("Panel1"), kNavy);
    panel_->setGeometry(0, 0, width, height);

    titleLabel_ = new QLabel(QString::fromUtf16(menu.title), panel_);
    titleLabel_->setObjectName(QStringLiteral("Label1"));
    titleLabel_->setGeometry(4, 6, width - 8, 30);
    titleLabel_->setFont(arialPixels(24, true));
    titleLabel_->setAlignment(Qt::AlignCenter);
    setTextColour(titleLabel_, kYellow);

    for (int i = 0; i < n; ++i) {
        const MenuButton &def = menu.buttons[static_cast<std::size_t>(i)];
        auto *b = new QPushButton(QString::fromUtf16(def.caption), panel_);
        b->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        b->setGeometry(kButtonLeft, kFirstButtonTop + i * kButtonStep, buttonWidth, kButtonHeight);
        b->setFont(buttonFont);
        b->setAutoDefault(true);
        const bool built = def.action == Action::Close || def.action == Action::OpenMenu || core::hasForm(formOf(def));
        b->setEnabled(built);
        connect(b, &QPushButton::clicked, this, [this, i] { press(i); });
        buttons_.push_back(b);
    }

    if (menu.scaled)
        createControls();

    // At its own spot on the design's part of the screen, but never off it.
    const QRect design = platform::designRect();
    const QPoint spot(std::clamp(menu.left, 0, std::max(0, design.width() - this->width())),
                      std::clamp(menu.top, 0, std::max(0, design.height() - this->height())));
    move(platform::screenOrigin() + design.topLeft() + spot);
    cancelOnEscape(this, [this] { reject(); });
}

void SubMenu::createControls()
{
    const int percent = state_.scalePercent;
    if (percent != 100) {
        platform::scaleChildren(this, percent);
        resize(platform::scaled(width(), percent), platform::scaled(height(), percent));
    }
    titleLabel_->setGeometry(state_.marginUnit / 2, titleLabel_->y(), panel_->width() - state_.marginUnit, titleLabel_->height());
    titleLabel_->setAlignment(Qt::AlignCenter);
    paintBackground(panel_, modeColour(state_.runMode));
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (menu_.buttons[i].disabledInWorksheetMode)
            buttons_[i]->setEnabled(!isWorksheet(state_.runMode) && buttons_[i]->isEnabled());
}

void SubMenu::press(int index)
{
    const MenuButton &def = menu_.buttons[static_cast<std::size_t>(index)];
    switch (def.action) {
    case Action::Close:
        close();
        return;
    case Action::OpenMenu:
        open(state_, def.target, this);
        return;
    case Action::Exercise:
        state_.currentDataFile = QString::fromLatin1(def.dataFile);
        if (services::checkDataFile(state_, state_.currentDataFile))
            openForm(state_, std::string(formOf(def)).c_str(), this);
        return;
    case Action::Form:
        if (def.programNumber)
            state_.programNumber = static_cast<std::uint16_t>(def.programNumber);
        openForm(state_, def.target, this);
        return;
    }
}

void SubMenu::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    activateWindow(); // the keys work without a click, with or without a window manager
    for (QPushButton *b : buttons_)
        if (b->isEnabled()) {
            b->setFocus();
            break;
        }
}

void SubMenu::keyPressEvent(QKeyEvent *e)
{
    // The arrows walk the column as Tab does.
    if (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) {
        focusNextPrevChild(e->key() == Qt::Key_Down);
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace menus
