#pragma once
// The forms a menu button can open, by class name. A leaf whose form is not
// registered is shown disabled: nothing a pupil can press does nothing.
#include <QString>
#include <functional>
#include <string_view>

class QDialog;
class QWidget;
struct ProgramState;

namespace menus {

using FormFactory = std::function<QDialog *(ProgramState &state, QWidget *parent)>;

void registerForm(std::string_view className, FormFactory factory);
bool hasForm(std::string_view className);
// A new form of that class, or nullptr when none is registered.
QDialog *createForm(std::string_view className, ProgramState &state, QWidget *parent);

} // namespace menus
