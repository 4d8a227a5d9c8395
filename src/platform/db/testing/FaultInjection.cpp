// The fault-injecting VFS: every call goes to the VFS that was the default
// when it was installed, except that a live ScopedFault may answer an open,
// a write or a sync with an error first. Each open file is our small header
// followed by the wrapped VFS's own file object.
#include "platform/db/FaultInjection.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <vector>

namespace db::testing {

struct FaultRegistry {
    std::mutex mutex;
    std::vector<ScopedFault*> live;

    static FaultRegistry& instance()
    {
        static FaultRegistry registry;
        return registry;
    }

    // Counts one operation at `point` for every live fault there; true, with
    // the result code the fault stands for, when one of them strikes.
    bool strikes(FaultPoint point, int& rc)
    {
        std::lock_guard<std::mutex> hold(mutex);
        bool struck = false;
        for (ScopedFault* fault : live) {
            if (fault->m_point != point) continue;
            if (++fault->m_seen < fault->m_nth) continue;
            fault->m_fired = true;
            if (!struck) rc = resultFor(point, fault->m_kind);
            struck = true;
        }
        return struck;
    }

    static int resultFor(FaultPoint point, FaultKind kind)
    {
        switch (kind) {
        case FaultKind::DiskFull: return SQLITE_FULL;
        case FaultKind::Busy: return SQLITE_BUSY;
        case FaultKind::IoError: break;
        // What the VFS's last error tells SQLite.
        case FaultKind::FullDiskIoError: errno = ENOSPC; break;
        }
        switch (point) {
        case FaultPoint::Write: return SQLITE_IOERR_WRITE;
        case FaultPoint::Sync: return SQLITE_IOERR_FSYNC;
        case FaultPoint::Open: break;
        }
        return SQLITE_IOERR;
    }
};

namespace {

sqlite3_vfs* g_base = nullptr;  // the VFS we wrap
sqlite3_vfs g_vfs{};

struct FaultFile {
    sqlite3_file header;   // pMethods points to our methods
    sqlite3_file* real;    // the wrapped VFS's file, right after this header
};

sqlite3_file* realOf(sqlite3_file* file) { return reinterpret_cast<FaultFile*>(file)->real; }

int faultClose(sqlite3_file* file)
{
    sqlite3_file* real = realOf(file);
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}

int faultRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    sqlite3_file* real = realOf(file);
    return real->pMethods->xRead(real, buffer, amount, offset);
}

int faultWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    int rc = SQLITE_OK;
    if (FaultRegistry::instance().strikes(FaultPoint::Write, rc)) return rc;
    sqlite3_file* real = realOf(file);
    return real->pMethods->xWrite(real, buffer, amount, offset);
}

int faultTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    sqlite3_file* real = realOf(file);
    return real->pMethods->xTruncate(real, size);
}

int faultSync(sqlite3_file* file, int flags)
{
    int rc = SQLITE_OK;
    if (FaultRegistry::instance().strikes(FaultPoint::Sync, rc)) return rc;
    sqlite3_file* real = realOf(file);
    return real->pMethods->xSync(real, flags);
}

int faultFileSize(sqlite3_file* file, sqlite3_int64* size)
{
    sqlite3_file* real = realOf(file);
    return real->pMethods->xFileSize(real, size);
}

int faultLock(sqlite3_file* file, int level)
{
    sqlite3_file* real = realOf(file);
    return real->pMethods->xLock(real, level);
}

int faultUnlock(sqlite3_file* file, int level)
{
    sqlite3_file* real = realOf(file);
    return real->pMethods->xUnlock(real, level);
}

int faultCheckReservedLock(sqlite3_file* file, int* reserved)
{
    sqlite3_file* real = realOf(file);
    return real->pMethods->xCheckReservedLock(real, reserved);
}

int faultFileControl(sqlite3_file* file, int op, void* argument)
{
    sqlite3_file* real = realOf(file);
    return real->pMethods->xFileControl(real, op, argument);
}

int faultSectorSize(sqlite3_file* file)
{
    sqlite3_file* real = realOf(file);
    return real->pMethods->xSectorSize(real);
}

int faultDeviceCharacteristics(sqlite3_file* file)
{
    sqlite3_file* real = realOf(file);
    return real->pMethods->xDeviceCharacteristics(real);
}

// The shared-memory and mapping calls exist from version 2 and 3 of the
// methods; a wrapped file with older methods is told they failed.
int faultShmMap(sqlite3_file* file, int page, int pageSize, int extend, void volatile** memory)
{
    sqlite3_file* real = realOf(file);
    if (real->pMethods->iVersion < 2) return SQLITE_IOERR;
    return real->pMethods->xShmMap(real, page, pageSize, extend, memory);
}

int faultShmLock(sqlite3_file* file, int offset, int count, int flags)
{
    sqlite3_file* real = realOf(file);
    if (real->pMethods->iVersion < 2) return SQLITE_IOERR;
    return real->pMethods->xShmLock(real, offset, count, flags);
}

void faultShmBarrier(sqlite3_file* file)
{
    sqlite3_file* real = realOf(file);
    if (real->pMethods->iVersion >= 2) real->pMethods->xShmBarrier(real);
}

int faultShmUnmap(sqlite3_file* file, int deleteFlag)
{
    sqlite3_file* real = realOf(file);
    if (real->pMethods->iVersion < 2) return SQLITE_OK;
    return real->pMethods->xShmUnmap(real, deleteFlag);
}

int faultFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pointer)
{
    sqlite3_file* real = realOf(file);
    if (real->pMethods->iVersion < 3) {
        *pointer = nullptr;
        return SQLITE_OK;
    }
    return real->pMethods->xFetch(real, offset, amount, pointer);
}

int faultUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer)
{
    sqlite3_file* real = realOf(file);
    if (real->pMethods->iVersion < 3) return SQLITE_OK;
    return real->pMethods->xUnfetch(real, offset, pointer);
}

const sqlite3_io_methods g_methods = {
    3,
    faultClose,
    faultRead,
    faultWrite,
    faultTruncate,
    faultSync,
    faultFileSize,
    faultLock,
    faultUnlock,
    faultCheckReservedLock,
    faultFileControl,
    faultSectorSize,
    faultDeviceCharacteristics,
    faultShmMap,
    faultShmLock,
    faultShmBarrier,
    faultShmUnmap,
    faultFetch,
    faultUnfetch,
};

int faultOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* wrapper = reinterpret_cast<FaultFile*>(file);
    wrapper->header.pMethods = nullptr;
    wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
    wrapper->real->pMethods = nullptr;
    int rc = SQLITE_OK;
    if (FaultRegistry::instance().strikes(FaultPoint::Open, rc)) return rc;
    rc = g_base->xOpen(g_base, name, wrapper->real, flags, outFlags);
    // SQLite closes a file whose open failed when its methods are set, so
    // ours are set exactly when the wrapped file's are.
    if (wrapper->real->pMethods) wrapper->header.pMethods = &g_methods;
    return rc;
}

}  // namespace

void installFaultInjection()
{
    static std::once_flag once;
    std::call_once(once, [] {
        g_base = sqlite3_vfs_find(nullptr);
        g_vfs = *g_base;
        g_vfs.zName = "ostrelo-faults";
        g_vfs.pNext = nullptr;
        g_vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + g_base->szOsFile;
        g_vfs.xOpen = faultOpen;
        sqlite3_vfs_register(&g_vfs, 1);
    });
}

ScopedFault::ScopedFault(FaultPoint point, int nth, FaultKind kind)
    : m_point(point), m_nth(std::max(nth, 1)), m_kind(kind)
{
    FaultRegistry& registry = FaultRegistry::instance();
    std::lock_guard<std::mutex> hold(registry.mutex);
    registry.live.push_back(this);
}

ScopedFault::~ScopedFault()
{
    FaultRegistry& registry = FaultRegistry::instance();
    std::lock_guard<std::mutex> hold(registry.mutex);
    registry.live.erase(std::remove(registry.live.begin(), registry.live.end(), this), registry.live.end());
}

bool ScopedFault::fired() const
{
    FaultRegistry& registry = FaultRegistry::instance();
    std::lock_guard<std::mutex> hold(registry.mutex);
    return m_fired;
}

}  // namespace db::testing
