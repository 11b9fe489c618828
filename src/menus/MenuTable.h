#pragma once
// The menu tree: every sub-menu, its title, its place on the screen and its
// buttons, as one table that a single menu form is built from.
#include <span>
#include <string_view>

namespace menus {

enum class Action {
    OpenMenu, // opens the deeper menu `target`
    Exercise, // `dataFile` checked with Kolla, then the exercise form `target`
    Form,     // the form `target` without a data file (with `programNumber` when not 0)
    Close,    // back one level (the cancel button)
};

struct MenuButton
{
    const char16_t *caption;
    Action action;
    const char *target;
    const char *dataFile;
    int programNumber;
    bool disabledInWorksheetMode; // games and activities that cannot become worksheets
};

struct Menu
{
    const char *name; // the form's class name, also its objectName
    const char16_t *title;
    int left;
    int top;
    bool scaled; // false: the menu keeps its design size and colour in every mode
    std::span<const MenuButton> buttons;
};

// The menu of that name; nullptr when there is none.
const Menu *findMenu(std::string_view name);
std::span<const Menu> allMenus();

} // namespace menus
