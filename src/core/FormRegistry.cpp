#include "core/FormRegistry.h"

#include <map>
#include <string>

namespace core {
namespace {

// Built on first use: the forms register themselves while the program's
// statics are made, in no order one can rely on.
std::map<std::string, FormFactory, std::less<>> &registry()
{
    static std::map<std::string, FormFactory, std::less<>> forms;
    return forms;
}

} // namespace

bool registerForm(std::string_view className, FormFactory factory)
{
    registry()[std::string(className)] = std::move(factory);
    return true;
}

bool hasForm(std::string_view className)
{
    return registry().find(className) != registry().end();
}

QDialog *createForm(std::string_view className, ProgramState &state, QWidget *parent)
{
    const auto it = registry().find(className);
    return it == registry().end() ? nullptr : it->second(state, parent);
}

FormFactory withdrawForm(std::string_view className)
{
    const auto it = registry().find(className);
    if (it == registry().end())
        return {};
    FormFactory factory = std::move(it->second);
    registry().erase(it);
    return factory;
}

} // namespace core
