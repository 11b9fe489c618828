#include "menus/FormRegistry.h"

#include "engines/TSkrivinf.h"
#include "menus/TManual.h"
#include "menus/TOmVeka.h"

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
    registry()[std::string(className)] = std::move(factory);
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

void registerAllForms()
{
    // Each exercise, game and activity adds its form here as it is built.
    registerForm("TSkrivinf", [](ProgramState &s, QWidget *parent) { return new engines::TSkrivinf(s, parent); });
    registerForm("TManual", [](ProgramState &s, QWidget *parent) { return new TManual(s, parent); });
    registerForm("TOmVeka", [](ProgramState &s, QWidget *parent) { return new TOmVeka(s, parent); });
}

} // namespace menus
