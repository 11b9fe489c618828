#pragma once
// The registry of forms, as the menus use it (core/FormRegistry.h).
#include "core/FormRegistry.h"

namespace menus {

using core::FormFactory;
using core::createForm;
using core::hasForm;
using core::registerForm;
using core::withdrawForm;

} // namespace menus
