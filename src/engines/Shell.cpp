#include "engines/Shell.h"

namespace engines {
namespace {
Shell *g_shell = nullptr;
}

Shell *shell() { return g_shell; }

Shell *setShell(Shell *s)
{
    Shell *old = g_shell;
    g_shell = s;
    return old;
}

} // namespace engines
