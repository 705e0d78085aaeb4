#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace app {

// `stackworks check-data [DIR]`: loads the design tables of DIR (default: the installed assets) with the
// game's loader, prints every loader message and every problem, one per line. Returns 0 when there is
// none, 1 when there are problems, 2 for a bad command line.
int RunCheckData(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace app
