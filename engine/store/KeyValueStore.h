#pragma once
// The persistent key-value store: 32-bit integers and floats under case-sensitive string keys, kept in one
// SQLite file in the data folder.
//
// - Readers never create keys; an absent key reads as the caller's default.
// - Each key holds one kind. GetInt of a float key (and GetFloat of an integer key) returns the default, as the
//   mobile key-value stores do; a Set of the other kind replaces the value and its kind. HasKey sees both kinds.
// - Every change is committed when it is made (WAL journal, synchronous=NORMAL: a commit is in the operating
//   system's hands before Set returns, so killing the process never loses it; see docs/store.md).
// - A damaged or foreign file is moved aside as "<name>.corrupt-<timestamp>" with a warning, and the store goes on
//   with a fresh file. A file that cannot be opened at all leaves the store in memory for this run.
// - A change that cannot be written (disk full, read-only file, I/O error) is logged as an error and kept in
//   memory; reads see it, and it is written again with the next change (or RetryPendingWrites()).
// Main thread only, like all game code.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/Sqlite.h"

namespace engine {

enum class StoreOpenResult {
    Opened,           // the file was opened (or created) and is healthy
    ReplacedDamaged,  // the file was damaged, was moved aside, and a fresh one was created in its place
    ReadOnly,         // the file can be read but not written (a read-only folder or disk): saved progress shows,
                      // changes live in memory until the game ends
    MemoryOnly,       // no usable file: values live in memory until the game ends
};

// How hard a commit waits for the disk. Both survive a killed process; Full also survives a power cut at the
// price of an fsync per change.
enum class StoreDurability { Normal, Full };

struct StoreOptions {
    StoreDurability durability = StoreDurability::Normal;
    // Name of a registered SQLite VFS, empty for the default (tests register a faulty disk this way).
    std::string vfs;
};

class KeyValueStore {
public:
    static constexpr const char* kDefaultFileName = "store.db";
    static constexpr int kSchemaVersion = 1;

    // A new store lives in memory until Open is called, so it is always usable.
    KeyValueStore();
    // Makes a last attempt to write changes that are still pending.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    StoreOpenResult Open(const std::filesystem::path& file, const StoreOptions& options = {});
    void OpenInMemory();

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    bool HasKey(std::string_view key) const;

    // Each returns true when the change is committed to the file, false when it is kept in memory for a retry
    // (or refused: SetFloat refuses NaN, which the store cannot represent).
    bool SetInt(std::string_view key, std::int32_t value);
    bool SetFloat(std::string_view key, float value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // Writes the changes kept in memory after a failure; true when nothing is pending any more.
    bool RetryPendingWrites();
    std::size_t PendingWriteCount() const { return pending_.size() + (pendingDeleteAll_ ? 1 : 0); }

    // Changes whenever what the store reads back may have changed (a change, a removal, another file), and
    // is never the same for two stores: a value read once can be kept while it stays.
    std::uint64_t generation() const { return generation_; }

    bool IsPersistent() const { return persistent_; }
    // The file in use; empty in memory.
    const std::filesystem::path& File() const { return file_; }

private:
    struct Value {
        enum class Kind { Int, Float } kind;
        std::int32_t intValue = 0;
        float floatValue = 0;
    };
    enum class Attach { Ok, Damaged, Unavailable };
    struct AttachResult {
        Attach outcome;
        std::string reason;
    };

    AttachResult AttachFile(const std::filesystem::path& file, const StoreOptions& options);
    AttachResult AttachReadOnly(const std::filesystem::path& file);
    AttachResult PrepareSchema();
    void Close();
    // The value under `key` as the game sees it: a pending change first, then the file.
    std::optional<Value> Lookup(std::string_view key) const;
    bool Change(std::string_view key, std::optional<Value> value);
    // Writes every pending change; `what` names the change that asked, for the error line.
    bool Flush(std::string_view what);
    int WriteOne(const std::string& key, const std::optional<Value>& value);

    sqlite::Database db_;
    mutable sqlite::Statement select_;
    sqlite::Statement upsert_;
    sqlite::Statement delete_;
    sqlite::Statement deleteAll_;
    std::filesystem::path file_;
    bool persistent_ = false;

    // Changes not yet in the file, newest value per key (nullopt: deleted); a pending DeleteAll comes first.
    std::map<std::string, std::optional<Value>, std::less<>> pending_;
    bool pendingDeleteAll_ = false;
    bool writesFailing_ = false;
    bool readOnly_ = false;  // opened for reading only: changes stay pending without further messages
    mutable bool readsFailing_ = false;
    std::uint64_t generation_ = 0;
    void NextGeneration();
};

}  // namespace engine
