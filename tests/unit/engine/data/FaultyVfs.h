/*
 * Copies the current default VFS, replaces its open function and registers the copy as the
 * default, so that each opened file is a small shim with the real file right behind it. The file
 * callbacks find the real file through the shim and forward to it. Open, Write and Sync first ask
 * ShouldFail, which counts the call and uses up the countdown set by FailAt. The static callbacks
 * reach the instance through s_current, so one instance should live at a time, and connections
 * opened through it must be closed before it is destroyed.
 */
#pragma once

// A SQLite VFS over the real one that fails the Nth write, sync or open on request: a full disk, a dying
// disk or a file that cannot be opened, for every step of a session. Installed as the default VFS while it
// lives, so every connection opened meanwhile (the store's and its checkpointer's) goes through it.

#include <sqlite3.h>

#include <atomic>
#include <cstddef>

namespace engine::test {

class FaultyVfs {
public:
    // The values index m_slots, so a new operation also needs a larger array.
    enum class Op { Write = 0, Sync = 1, Open = 2 };
    // Counted per thread and never reset, even by a new instance, so a caller has to compare two
    // readings.
    static inline thread_local long t_syncs = 0;

    FaultyVfs() {
        m_real = sqlite3_vfs_find(nullptr);
        // The copy keeps the real VFS's other functions, so deleting files, checking access and
        // reading the clock go straight through.
        m_vfs = *m_real;
        m_vfs.zName = "faulty";
        // SQLite allocates this many bytes for each file it opens: the shim first, then the space
        // the real VFS needs.
        m_vfs.szOsFile = static_cast<int>(sizeof(File)) + m_real->szOsFile;
        m_vfs.xOpen = &OpenFile;
        m_vfs.pNext = nullptr;
        // Set before registering, because OpenFile dereferences it as soon as SQLite sends an open
        // this way.
        s_current = this;
        sqlite3_vfs_register(&m_vfs, 1);
    }
    ~FaultyVfs() {
        // Restores the real VFS as the default before the shim is taken off the list.
        sqlite3_vfs_register(m_real, 1);
        sqlite3_vfs_unregister(&m_vfs);
        s_current = nullptr;
    }
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    // Fails the nth call of op from now (1 = the next one); sticky fails that one and every later one.
    void FailAt(Op op, long n, bool sticky = false) {
        Slot& slot = m_slots[static_cast<int>(op)];
        // Set before the countdown, which is what arms the slot; another thread could otherwise
        // meet an armed slot with the old sticky value.
        slot.sticky = sticky;
        slot.countdown = n;
    }
    // Every call works again.
    void Heal() {
        // Only the arming is undone; the totals behind Calls and Failures keep running.
        for (Slot& slot : m_slots) {
            slot.countdown = 0;
            slot.sticky = false;
        }
    }
    // Includes calls that were made to fail and those made while nothing was armed.
    long Calls(Op op) const { return m_slots[static_cast<int>(op)].calls; }
    // Syncs asked for by the calling thread, of every file through this VFS.
    static long SyncsOnThisThread() { return t_syncs; }
    long Failures() const { return m_failures; }

private:
    struct Slot {
        std::atomic<long> countdown{0};  // 0 = off
        std::atomic<bool> sticky{false};
        std::atomic<long> calls{0};
    };
    struct File {
        // Must stay first: SQLite passes around a pointer to this member, and the callbacks cast
        // it back to File.
        sqlite3_file base;
        sqlite3_file* real;
    };

    // With FailAt(op, 3), the countdown goes 3 to 2 and 2 to 1 on calls that pass, then 1 to 0 on
    // the third, which fails. At 0, calls pass uncounted by the countdown.
    static bool ShouldFail(Op op) {
        FaultyVfs* self = s_current;
        if (!self) return false;
        Slot& slot = self->m_slots[static_cast<int>(op)];
        ++slot.calls;
        long left = slot.countdown.load();
        while (left > 0) {
            // Connections on several threads can get here together. If another thread changed the
            // countdown first, the exchange fails, reloads `left` and the loop tries again, so
            // each step is taken by one call.
            if (slot.countdown.compare_exchange_weak(left, left - 1)) {
                if (left - 1 > 0) return false;
                if (slot.sticky) slot.countdown = 1;  // stays armed
                ++self->m_failures;
                return true;
            }
        }
        return false;
    }
    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    static int OpenFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* shim = reinterpret_cast<File*>(file);
        // Null tells SQLite that there is nothing to close, which must hold if the open is refused
        // below.
        shim->base.pMethods = nullptr;
        // The real file's storage starts directly behind the shim, in the extra bytes requested
        // through szOsFile.
        shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
        if (ShouldFail(Op::Open)) return SQLITE_CANTOPEN;
        sqlite3_vfs* real = s_current->m_real;
        // Gets the real VFS as its first argument rather than the shim, as it may rely on its own
        // structure.
        const int rc = real->xOpen(real, name, shim->real, flags, outFlags);
        // Follows the real file's methods rather than rc: a failed open that still set them needs
        // an xClose, which SQLite sends only if the shim has methods as well.
        if (shim->real->pMethods) shim->base.pMethods = &kMethods;
        return rc;
    }

    static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
        return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
    }
    static int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
        // Returns before the real write, so none of the buffer reaches the file.
        if (ShouldFail(Op::Write)) return SQLITE_FULL;
        return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        return Real(f)->pMethods->xTruncate(Real(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) {
        // Counted ahead of the failure check, so refused syncs are included.
        ++t_syncs;
        if (ShouldFail(Op::Sync)) return SQLITE_IOERR_FSYNC;
        return Real(f)->pMethods->xSync(Real(f), flags);
    }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
    }
    static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
    static int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) {
        return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    }
    static int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) {
        return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
    }
    static int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
        return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
    }
    static int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
        return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
    }

    // The 3 is the structure's version, telling SQLite that the shared-memory methods used by WAL
    // and the Fetch pair are present. The entries are positional and must keep the order of
    // sqlite3_io_methods.
    static constexpr sqlite3_io_methods kMethods = {3,
                                                    &Close,
                                                    &Read,
                                                    &Write,
                                                    &Truncate,
                                                    &Sync,
                                                    &FileSize,
                                                    &Lock,
                                                    &Unlock,
                                                    &CheckReservedLock,
                                                    &FileControl,
                                                    &SectorSize,
                                                    &DeviceCharacteristics,
                                                    &ShmMap,
                                                    &ShmLock,
                                                    &ShmBarrier,
                                                    &ShmUnmap,
                                                    &Fetch,
                                                    &Unfetch};

    static inline FaultyVfs* s_current = nullptr;
    sqlite3_vfs* m_real = nullptr;
    sqlite3_vfs m_vfs{};
    Slot m_slots[3];
    std::atomic<long> m_failures{0};
};

}  // namespace engine::test
