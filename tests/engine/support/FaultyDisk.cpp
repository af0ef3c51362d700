/*
 * Puts a second SQLite VFS over the default one, forwarding file operations to the real file with
 * two switchable faults. Register copies the default VFS record and replaces its name, file size
 * and xOpen, so path-level calls such as delete still run the default code. Open sets the real
 * file up behind ours and installs the forwarding methods, and Write looks at g_failWrites before
 * it forwards. The switches are plain process-wide globals: they act on every connection using
 * this VFS and stay set until reset. Register must run before a database is opened under this
 * name.
 */
#include "FaultyDisk.h"

#include <sqlite3.h>

#include <cstring>

namespace engine::test {
namespace {

int g_failWrites = 0;
bool g_readOnly = false;
sqlite3_vfs* g_real = nullptr;

// Our file record, followed in the same allocation by the real VFS's own file record.
struct FaultyFile {
    // Must stay first: SQLite hands back a sqlite3_file pointer, and Real casts that same address
    // to FaultyFile.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<FaultyFile*>(f)->real; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) { return Real(f)->pMethods->xRead(Real(f), buf, n, off); }
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
    // Returns before the real file is touched, so its old contents stay; reads, syncs and
    // truncation go on working.
    if (g_failWrites != 0) return g_failWrites;
    return Real(f)->pMethods->xWrite(Real(f), buf, n, off);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 off, int n, void** out) { return Real(f)->pMethods->xFetch(Real(f), off, n, out); }
int Unfetch(sqlite3_file* f, sqlite3_int64 off, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), off, p); }

// Filled by position. Version 3 tells SQLite that the shared-memory and fetch entries are present.
const sqlite3_io_methods kMethods = {3,        Close,     Read,        Write,    Truncate,   Sync,
                                     FileSize, Lock,      Unlock,      CheckReservedLock, FileControl,
                                     SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier,
                                     ShmUnmap, Fetch,     Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<FaultyFile*>(f);
    // The first byte after our record; the room for it comes from the szOsFile sum in Register.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    // Journals and WAL files keep their flags, since they are not opened as the main database.
    if (g_readOnly && (flags & SQLITE_OPEN_MAIN_DB))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    const int rc = g_real->xOpen(g_real, name, file->real, flags, outFlags);
    // Without methods SQLite will not call xClose, so only a successfully opened file gets ours.
    file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
    return rc;
}

sqlite3_vfs g_vfs;

}  // namespace

void FaultyDisk::Register() {
    // A second run would clear pNext in a record that SQLite already has in its list.
    if (g_real) return;
    g_real = sqlite3_vfs_find(nullptr);
    g_vfs = *g_real;
    g_vfs.zName = kName;
    g_vfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + g_real->szOsFile;
    g_vfs.xOpen = Open;
    g_vfs.pNext = nullptr;
    sqlite3_vfs_register(&g_vfs, 0);
}

void FaultyDisk::FailWrites(int sqliteCode) { g_failWrites = sqliteCode; }

void FaultyDisk::OpenReadOnly(bool readOnly) { g_readOnly = readOnly; }

}  // namespace engine::test
