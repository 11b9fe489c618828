/*
 * Maps class names to factories and builds forms by name; the map is a function-local static, so
 * it exists before registrations made while statics initialise.
 */
#include "menus/FormRegistry.h"


#include <map>
#include <string>

namespace menus {
namespace {

std::map<std::string, FormFactory, std::less<>> &registry()
{
    static std::map<std::string, FormFactory, std::less<>> forms;
    return forms;
}

} // namespace

void registerForm(std::string_view className, FormFactory factory)
{
    // Registering a name again replaces its factory.
    registry()[std::string(className)] = std::move(factory);
}

bool hasForm(std::string_view className)
{
    return registry().find(className) != registry().end();
}

QDialog *createForm(std::string_view className, ProgramState &state, QWidget *parent)
{
    const auto it = registry().find(className);
    // An unknown name gives nullptr.
    return it == registry().end() ? nullptr : it->second(state, parent);
}

} // namespace menus
