#pragma once
// The forms of the program, by the class names the menu table uses.
namespace app {

// Every form a menu button can open; called once at start-up.
void registerAllForms();

} // namespace app
