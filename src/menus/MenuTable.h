#pragma once
// The menu tree: every sub-menu, its title, its place on the screen and its
// buttons, as one table that a single menu form is built from.
#include <span>
#include <string_view>

namespace menus {

enum class Action {
    OpenMenu, // opens the deeper menu `target`
    Exercise, // `dataFile` checked with checkDataFile, then the form its program has in the catalogue
    Form,     // the form `target` without a data file (with `programNumber` when not 0)
    Close,    // back one level (the cancel button)
};

struct MenuButton
{
    const char16_t *caption;
    Action action;
    const char *target; // the menu or the form; empty for an exercise (see formOf)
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

// The form a leaf opens (the catalogue's form of its data file's program);
// empty for a button that opens no form.
std::string_view formOf(const MenuButton &button);

// The menu of that name; nullptr when there is none.
const Menu *findMenu(std::string_view name);
std::span<const Menu> allMenus();

} // namespace menus
