/*
 * Gives a test its own directory: mkdtemp makes it on construction, and the destructor deletes the
 * whole tree, so files under path() must not be needed after the object is gone.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace test_support {

// A fresh directory under the system's temporary directory, removed with its contents afterwards.
class TempDir {
public:
    TempDir() {
        // mkdtemp rewrites the six X characters in place, hence the mutable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "stackworks-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        m_path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

}  // namespace test_support
