/*
 * Shows the pupils the school's own exercises and opens the one chosen in its form. The
 * constructor reads the own folder once and keeps every exercise that is not a word list in
 * exercises_. It fills the list in that same order, so a list row is an index into exercises_.
 * Every open goes through openExercise, which prepares the state and hands the data file to the
 * menu code's opener. The menu is registered under its name at static initialisation, for code
 * that builds forms by name.
 */
#include "teacher/OwnExerciseMenu.h"

#include "controls/Look.h"
#include "core/FormRegistry.h"
#include "core/ProgramState.h"
#include "menus/SubMenu.h"
#include "platform/FormScaling.h"
#include "platform/Messages.h"
#include "platform/Screen.h"
#include "services/DataFiles.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace teacher {
namespace {

using namespace look;

// The registry builds the menu through this lambda from the program state and a parent.
const bool kRegistered = core::registerForm("OwnExerciseMenu", [](ProgramState &s, QWidget *parent) {
    return new OwnExerciseMenu(s, parent);
});

} // namespace

bool OwnExerciseMenu::openExercise(ProgramState &state, const QString &dataFile, QWidget *parent)
{
    // prepareToOpen runs before the open, in the same order the teacher's trial run uses.
    own::prepareToOpen(state, dataFile);
    if (menus::openExercise(state, dataFile, parent))
        return true;
    // checkDataFile has told a missing or empty file already; what is left is a form this program lacks.
    if (state.currentDataFile != dataFile)
        platform::messages().information(services::fileMessage(dataFile));
    return false;
}

OwnExerciseMenu::OwnExerciseMenu(ProgramState &state, QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog), state_(state)
{
    setObjectName(QStringLiteral("OwnExerciseMenu"));
    setWindowTitle(QStringLiteral("Egna övningar"));
    const int percent = state_.scalePercent;
    const QFont buttonFont = arialPixels(platform::scaled(19, percent), true);

    auto *panel = raisedPanel(this, QStringLiteral("Panel1"), modeColour(state_.runMode));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(14, 8, 14, 14);

    auto *title = new QLabel(QStringLiteral("Egna övningar"), panel);
    title->setObjectName(QStringLiteral("Label1"));
    title->setFont(arialPixels(platform::scaled(24, percent), true));
    title->setAlignment(Qt::AlignCenter);
    setTextColour(title, kYellow);
    layout->addWidget(title);

    list_ = new QListWidget(panel);
    list_->setObjectName(QStringLiteral("OwnExerciseList"));
    list_->setAccessibleName(QStringLiteral("Egna övningar"));
    list_->setFont(arialPixels(platform::scaled(17, percent), true));
    // The chosen title stands out as the focused button of a menu does: navy on yellow.
    QPalette colours = list_->palette();
    // Both the Active and the Inactive groups get the colours, so the highlight looks the same
    // when the window loses focus.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Base, Qt::white);
        colours.setColor(group, QPalette::Text, Qt::black);
        colours.setColor(group, QPalette::Highlight, kYellow);
        colours.setColor(group, QPalette::HighlightedText, kNavy);
    }
    list_->setPalette(colours);
    // Word lists are found in the word trainer, among the installed lists.
    for (const own::Exercise &e : own::list(state_.ownFolder))
        if (!e.isWordList())
            exercises_.push_back(e);
    // Rows are added in the order of exercises_, which openRow relies on to map a row back to its
    // exercise; a program with no known kind shows the bare title.
    for (const own::Exercise &e : exercises_) {
        const own::Kind *k = own::kindOf(e.program);
        auto *item = new QListWidgetItem(k ? QStringLiteral("%1  (%2)").arg(e.title, QString::fromUtf16(k->name)) : e.title, list_);
        item->setData(Qt::AccessibleTextRole, item->text());
    }
    // The first row is selected so that Open and Enter work at once.
    if (list_->count() > 0)
        list_->setCurrentRow(0);
    layout->addWidget(list_, 1);

    openButton_ = new QPushButton(QStringLiteral("Öppna"), panel);
    openButton_->setObjectName(QStringLiteral("Oppna"));
    backButton_ = new QPushButton(QStringLiteral("Till föregående meny"), panel);
    backButton_->setObjectName(QStringLiteral("TillbakaKnapp"));
    for (QPushButton *b : {openButton_, backButton_}) {
        b->setFont(buttonFont);
        b->setAccessibleName(b->text());
        b->setMinimumHeight(platform::scaled(32, percent));
        layout->addWidget(b);
    }
    // Neither button is auto-default, so Enter is not taken as a press of either button.
    openButton_->setAutoDefault(false);
    backButton_->setAutoDefault(false);
    connect(openButton_, &QPushButton::clicked, this, [this] { openRow(list_->currentRow()); });
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) { openRow(list_->row(item)); });
    connect(backButton_, &QPushButton::clicked, this, &QDialog::reject);
    // Escape closes the menu just as the back button does.
    cancelOnEscape(this, [this] { reject(); });

    // As wide as the widest title allows, within the design's part of the screen.
    const QRect design = platform::designRect();
    // Width is the widest title's hint plus 60, at least the scaled 360 and at most the design
    // width less 20. Example: a hint of 420 gives 480 when that is within both limits.
    const int width = std::min(design.width() - 20, std::max(platform::scaled(360, percent), list_->sizeHintForColumn(0) + 60));
    // Height makes room for one more row than there are exercises, at most twelve. Example: with 3
    // exercises, 20-pixel rows and a scaled 120, the height is 120 + 4 × 22 = 208, capped at the
    // design height less 20.
    const int height = std::min(design.height() - 20, platform::scaled(120, percent) + std::min<int>(12, static_cast<int>(exercises_.size()) + 1) * (list_->sizeHintForRow(0) + 2));
    resize(width, height);
    // Centres the menu within the design rectangle on the screen.
    move(platform::screenOrigin() + design.topLeft() + QPoint((design.width() - width) / 2, (design.height() - height) / 2));
}

bool OwnExerciseMenu::openRow(int row)
{
    // A row out of range, including -1 when no row is current, gives false without a message.
    if (row < 0 || row >= exercises_.size())
        return false;
    return openExercise(state_, exercises_[row].dataFileName(), this);
}

void OwnExerciseMenu::showEvent(QShowEvent *e)
{
    // Activating the window and focusing the list lets the arrow keys and Enter work without a
    // click.
    QDialog::showEvent(e);
    activateWindow();
    list_->setFocus();
}

} // namespace teacher
