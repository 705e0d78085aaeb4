/*
 * Builds the version line from build macros, adding the commit only when it is not empty.
 */
#include "app/Version.h"

#include "app/BuildInfo.h"

namespace app {

std::string VersionText() {
    std::string text = "stackworks " STACKWORKS_VERSION;
    const std::string commit = STACKWORKS_COMMIT;
    if (!commit.empty()) text += " (commit " + commit + ")";
    return text;
}

}  // namespace app
