// Failure injection for tests of the database layer: a VFS that wraps SQLite's
// default one and makes the nth open, write or sync fail as a full disk, an
// I/O error or a busy file would. Only tests link it (target db_fault_injection);
// the program never installs it.
#pragma once

namespace db::testing {

struct FaultRegistry;

// Open counts every file SQLite opens through the VFS (the database, its
// journal, temporary files); Write and Sync every write and sync of any of them.
enum class FaultPoint { Open, Write, Sync };
// FullDiskIoError: an I/O error whose system error is a full disk, as a sync
// or a truncation of a file on a full disk gives.
enum class FaultKind { IoError, DiskFull, Busy, FullDiskIoError };

// Registers the wrapping VFS as SQLite's default (idempotent). Connections opened
// after this go through it; call it before opening the databases of a test.
void installFaultInjection();

// While alive, the nth operation at `point` (1-based, counted from construction)
// and every later one at that point fail with `kind`: a disk that fills stays
// full, so the code under test cannot get past the fault by trying again.
// Several faults may be alive at once; each counts on its own.
class ScopedFault {
public:
    ScopedFault(FaultPoint point, int nth, FaultKind kind);
    ~ScopedFault();
    ScopedFault(const ScopedFault&) = delete;
    ScopedFault& operator=(const ScopedFault&) = delete;

    bool fired() const;  // whether the fault has been triggered

private:
    friend struct FaultRegistry;  // the VFS's count of the live faults
    FaultPoint m_point;
    int m_nth;
    FaultKind m_kind;
    int m_seen = 0;
    bool m_fired = false;
};

}  // namespace db::testing
