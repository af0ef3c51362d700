#pragma once
// A SQLite VFS over the default one whose writes can be made to fail, as a full or broken disk would.
// Open a store with StoreOptions{.vfs = FaultyDisk::kName}.
namespace engine::test {

class FaultyDisk {
public:
    static constexpr const char* kName = "faulty-disk";
    // Registers the VFS once per process (not as the default).
    static void Register();
    // Every write to any file opened through the VFS fails with `sqliteCode` (SQLITE_FULL, ...); 0 heals the disk.
    static void FailWrites(int sqliteCode);
    // Store files opened from now on are opened read-only, as a file without write permission would be.
    static void OpenReadOnly(bool readOnly);
};

}  // namespace engine::test
