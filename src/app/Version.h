#pragma once

#include <string>

namespace app {

// "stackworks 1.2.0 (commit 0123456789ab)"; without the commit when built outside a git checkout.
std::string VersionText();

}  // namespace app
