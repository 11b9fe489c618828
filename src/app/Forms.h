#pragma once
// The forms whose factories the program wires itself: those that open
// exercises through the menus above their own layer. Every other form
// registers itself in its own file (core/FormRegistry.h).
namespace app {

// Called once at start-up.
void registerAllForms();

} // namespace app
