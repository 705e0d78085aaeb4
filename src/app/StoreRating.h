#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The store-rating request on the desktop: the bundle settings may name the rating page ("rateUrl"), which
// the desktop's URL opener then shows. Without an address nothing opens. The address goes to the opener as
// one argument, never through a shell.
class StoreRating {
public:
    // Starts a program with these arguments (argv[0] is the program) and does not wait for it; false when
    // it could not be started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    explicit StoreRating(std::string url, Launcher launcher = SpawnDetached);

    // Opens the page when there is a usable address (the request itself is logged by the rating prompt).
    // True when the opener was started.
    bool Show() const;

    // An http or https address of printable characters without blanks, at most 2048 long. Anything else
    // (another scheme, an option-like "-x", control characters) is refused.
    static bool IsOpenableUrl(std::string_view url);
    static bool SpawnDetached(const std::vector<std::string>& argv);

private:
    std::string m_url;
    Launcher m_launcher;
};

}  // namespace app
