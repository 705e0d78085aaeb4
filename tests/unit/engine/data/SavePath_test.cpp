/*
 * Checks where the save file and the state directory go by default, by setting HOME and the XDG
 * variables and asking for the paths. The environment belongs to the whole process, so a scoped
 * guard puts each variable back when its test or loop round ends.
 */
#include "engine/data/SavePath.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace engine {
namespace {

// Sets or unsets an environment variable, restoring it afterwards.
class ScopedEnv {
public:
    // Only the pointer to the name is kept, so the name must outlive the guard, as a literal does.
    // A null value unsets the variable, while "" sets it to nothing.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // Copied before the change, since setenv may invalidate the pointer getenv returned.
        if (const char* old = ::getenv(name)) m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    // A copy would restore the variable a second time, at the wrong moment.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

struct Case {
    const char* name;
    const char* xdgDataHome;  // nullptr: unset
    const char* xdgStateHome;
    const char* save;
    const char* state;
};

TEST(SavePath, FollowsTheXdgVariablesAndFallsBackUnderHome) {
    ScopedEnv home("HOME", "/home/player");
    const Case cases[] = {
        {"set", "/data", "/state", "/data/stackworks/save.db", "/state/stackworks"},
        {"unset", nullptr, nullptr, "/home/player/.local/share/stackworks/save.db",
         "/home/player/.local/state/stackworks"},
        {"empty", "", "", "/home/player/.local/share/stackworks/save.db",
         "/home/player/.local/state/stackworks"},
        {"relative is ignored", "rel/data", "rel/state", "/home/player/.local/share/stackworks/save.db",
         "/home/player/.local/state/stackworks"},
    };
    for (const Case& c : cases) {
        ScopedEnv data("XDG_DATA_HOME", c.xdgDataHome);
        ScopedEnv state("XDG_STATE_HOME", c.xdgStateHome);
        EXPECT_EQ(DefaultSavePath(), c.save) << c.name;
        EXPECT_EQ(DefaultStateDir(), c.state) << c.name;
    }
}

TEST(SavePath, WithoutHomeUsesThePasswordEntry) {
    const passwd* entry = ::getpwuid(::getuid());
    if (!entry || !entry->pw_dir) GTEST_SKIP() << "no password entry for this user";
    // Copied at once: getpwuid may reuse its storage on a later call.
    const std::string passwdHome = entry->pw_dir;
    ScopedEnv home("HOME", nullptr);
    // A set XDG_DATA_HOME would take precedence, and the home directory would not be looked up.
    ScopedEnv data("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(DefaultSavePath(), std::filesystem::path(passwdHome) / ".local/share/stackworks/save.db");
}

}  // namespace
}  // namespace engine
