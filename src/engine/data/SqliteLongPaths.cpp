#include "engine/data/SqliteLongPaths.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include <fmt/format.h>

namespace engine {
namespace {

// Room for SQLite's own suffixes ("-journal", "-wal", "-shm") under its 512-byte limit.
constexpr size_t kLongestDirectPath = 480;

struct AliasVfs {
    sqlite3_vfs vfs;  // first, so that SQLite's pointer to it is one to the whole
    sqlite3_vfs* real;
    std::string name;
};

// The alias names are absolute and short, and must stay as they are.
int KeepFullPathname(sqlite3_vfs* vfs, const char* path, int outSize, char* out) {
    const size_t length = std::strlen(path);
    if (path[0] != '/' || length + 1 > static_cast<size_t>(outSize)) {
        sqlite3_vfs* real = reinterpret_cast<AliasVfs*>(vfs)->real;
        return real->xFullPathname(real, path, outSize, out);
    }
    std::memcpy(out, path, length + 1);
    return SQLITE_OK;
}

std::mutex g_mutex;

// One alias layer over each default layer in use (tests put fault-injecting ones in between).
const char* AliasVfsOver(sqlite3_vfs* real) {
    static std::map<sqlite3_vfs*, std::unique_ptr<AliasVfs>> layers;
    std::unique_ptr<AliasVfs>& layer = layers[real];
    if (!layer) {
        layer = std::make_unique<AliasVfs>();
        layer->vfs = *real;
        layer->real = real;
        layer->name = fmt::format("stackworks-alias-{}", layers.size());
        layer->vfs.zName = layer->name.c_str();
        layer->vfs.pNext = nullptr;
        layer->vfs.xFullPathname = &KeepFullPathname;
        sqlite3_vfs_register(&layer->vfs, 0);
    }
    return layer->name.c_str();
}

// Descriptors of the folders of long save paths, open for the whole process.
int FolderDescriptor(const std::string& folder, std::string& error) {
    static std::map<std::string, int> folders;
    const auto found = folders.find(folder);
    if (found != folders.end()) return found->second;
    const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = fmt::format("cannot open the folder {}: {}", folder, std::strerror(errno));
        return -1;
    }
    folders.emplace(folder, fd);
    return fd;
}

}  // namespace

std::optional<SqlitePath> SqlitePathFor(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (ec || absolute.string().size() <= kLongestDirectPath) return SqlitePath{path.string(), nullptr};
    std::lock_guard lock(g_mutex);
    const int fd = FolderDescriptor(absolute.parent_path().string(), error);
    if (fd < 0) return std::nullopt;
    SqlitePath result;
    result.name = fmt::format("/proc/self/fd/{}/{}", fd, absolute.filename().string());
    result.vfs = AliasVfsOver(sqlite3_vfs_find(nullptr));
    return result;
}

}  // namespace engine
