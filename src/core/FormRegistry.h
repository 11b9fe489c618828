#pragma once
// The forms a menu button can open, by class name. Each form registers itself
// in its own file, with a constant at namespace scope:
//
//     const bool kRegistered = core::registerForm("WordFormForm", [](ProgramState &s, QWidget *parent) {
//         return new WordFormForm(s, parent);
//     });
//
// The layers that hold forms are linked whole (src/CMakeLists.txt), so such a
// constant is never dropped with an object file that nothing else calls. A
// leaf whose form is not registered is shown disabled: nothing a pupil can
// press does nothing.
#include <functional>
#include <string_view>

class QDialog;
class QWidget;
struct ProgramState;

namespace core {

using FormFactory = std::function<QDialog *(ProgramState &state, QWidget *parent)>;

// Adds the form of that class, or replaces the one registered before; true.
bool registerForm(std::string_view className, FormFactory factory);
bool hasForm(std::string_view className);
// A new form of that class, or nullptr when none is registered.
QDialog *createForm(std::string_view className, ProgramState &state, QWidget *parent);
// Takes the form of that class out and hands back its factory (empty when
// none was registered): what a test does to show a leaf without its form.
FormFactory withdrawForm(std::string_view className);

} // namespace core
