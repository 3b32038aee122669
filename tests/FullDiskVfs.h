// A disk that fills up on demand, for the key-value store's tests: an SQLite VFS over the
// system's own, made the default while a FullDisk lives. Every file SQLite opens goes through it;
// while `Full(true)`, each write answers SQLITE_FULL, as a real full disk makes the system's VFS
// answer, and so does growing a WAL index (-shm), whose pages the system's VFS writes before it
// maps them (SQLITE_IOERR_SHMSIZE). Reads and locks behave as usual. Header-only: the engine's and the
// game's test programs both use it.
#pragma once
#include <atomic>
#include <cstring>

#include <sqlite3.h>

class FullDisk {
public:
    FullDisk() {
        State& s = Get();
        s.real = sqlite3_vfs_find(nullptr);
        s.vfs = *s.real;
        s.vfs.zName = "wildlane-full-disk";
        s.vfs.szOsFile = static_cast<int>(sizeof(File)) + s.real->szOsFile;
        s.vfs.xOpen = Open;
        s.vfs.pAppData = nullptr;
        s.full = false;
        sqlite3_vfs_register(&s.vfs, 1);
    }
    ~FullDisk() {
        Get().full = false;
        sqlite3_vfs_unregister(&Get().vfs);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    void Full(bool full) { Get().full = full; }
    // Writes refused since the disk filled up.
    int Refused() const { return Get().refused; }

private:
    struct State {
        sqlite3_vfs* real = nullptr;
        sqlite3_vfs vfs{};
        std::atomic<bool> full{false};
        std::atomic<int> refused{0};
    };
    static State& Get() {
        static State state;
        return state;
    }
    struct File {
        sqlite3_file base;
        sqlite3_file* real;   // the system VFS's file, in the same allocation right after this
    };
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        File* f = reinterpret_cast<File*>(file);
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        std::memset(f->real, 0, static_cast<size_t>(Get().real->szOsFile));
        const int rc = Get().real->xOpen(Get().real, name, f->real, flags, outFlags);
        f->base.pMethods = f->real->pMethods ? &Methods() : nullptr;
        return rc;
    }

    static const sqlite3_io_methods& Methods() {
        static const sqlite3_io_methods methods = {
            3,
            [](sqlite3_file* f) {
                const int rc = Real(f)->pMethods->xClose(Real(f));
                f->pMethods = nullptr;
                return rc;
            },
            [](sqlite3_file* f, void* p, int n, sqlite3_int64 off) { return Real(f)->pMethods->xRead(Real(f), p, n, off); },
            [](sqlite3_file* f, const void* p, int n, sqlite3_int64 off) {
                if (Get().full) {
                    ++Get().refused;
                    return SQLITE_FULL;
                }
                return Real(f)->pMethods->xWrite(Real(f), p, n, off);
            },
            [](sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); },
            [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); },
            [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); },
            [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); },
            [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); },
            [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
            [](sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); },
            [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
            [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
            [](sqlite3_file* f, int region, int size, int extend, void volatile** p) {
                if (Get().full && extend) {
                    ++Get().refused;
                    return SQLITE_IOERR_SHMSIZE;
                }
                return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, p);
            },
            [](sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); },
            [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
            [](sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); },
            // No memory-mapped reads: every page goes through xRead above.
            [](sqlite3_file*, sqlite3_int64, int, void** p) {
                *p = nullptr;
                return SQLITE_OK;
            },
            [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; },
        };
        return methods;
    }
};
