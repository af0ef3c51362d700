#include "engine/store/KeyValueStore.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// `value` has no declared type (BLOB affinity), so SQLite keeps exactly what was bound: an integer stays an
// integer and a real stays a real (a column typed INTEGER would turn 3.0 into 3). The checks make a value of
// the wrong kind impossible, whoever writes the file.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'float')),"
    " value NOT NULL CHECK ((kind = 'int' AND typeof(value) = 'integer')"
    "                    OR (kind = 'float' AND typeof(value) = 'real'))"
    ") WITHOUT ROWID";
constexpr const char* kSelect = "SELECT kind, value FROM kv WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO kv (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM kv WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM kv";

// Resets a statement when the read using it is done, whatever path the read leaves by.
struct ResetOnExit {
    sqlite::Statement& stmt;
    ~ResetOnExit() { stmt.Reset(); }
};

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path out = file;
    out += suffix;
    return out;
}

// Renames the store file (and its write-ahead log) out of the way; the shared-memory index is only a cache and is
// removed. Returns the new name, or nullopt when the file could not be moved (it is then left untouched).
std::optional<fs::path> MoveAside(const fs::path& file) {
    const std::string stamp = ".corrupt-" + UtcStamp();
    fs::path target = WithSuffix(file, stamp);
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec) || fs::exists(WithSuffix(target, "-wal"), ec); ++n)
        target = WithSuffix(file, stamp + "-" + std::to_string(n));
    fs::rename(file, target, ec);
    if (ec) {
        Log::Error("store: could not move the damaged file " + file.string() + " aside: " + ec.message());
        return std::nullopt;
    }
    const fs::path wal = WithSuffix(file, "-wal");
    if (fs::exists(wal, ec)) fs::rename(wal, WithSuffix(target, "-wal"), ec);
    // A log left beside the fresh file would be replayed into it, so it must not stay whatever happened above.
    if (ec) fs::remove(wal, ec);
    fs::remove(WithSuffix(file, "-shm"), ec);
    return target;
}

std::string Quoted(std::string_view key) {
    std::string quoted;
    quoted.reserve(key.size() + 2);
    quoted.append(1, '"').append(key).append(1, '"');
    return quoted;
}

}  // namespace

KeyValueStore::KeyValueStore() { OpenInMemory(); }

KeyValueStore::~KeyValueStore() { Close(); }

void KeyValueStore::NextGeneration() {
    static std::uint64_t last = 0;  // shared by every store, so no two stores ever show the same generation
    generation_ = ++last;
}

void KeyValueStore::Close() {
    if (db_.IsOpen() && !readOnly_ && PendingWriteCount() > 0 && !RetryPendingWrites())
        Log::Error("store: " + std::to_string(PendingWriteCount()) + " change(s) could not be saved to " +
                   file_.string() + " and are lost");
    select_.Finalize();
    upsert_.Finalize();
    delete_.Finalize();
    deleteAll_.Finalize();
    db_.Close();
    pending_.clear();
    pendingDeleteAll_ = false;
    writesFailing_ = false;
    readsFailing_ = false;
    readOnly_ = false;
    persistent_ = false;
    file_.clear();
    NextGeneration();
}

void KeyValueStore::OpenInMemory() {
    Close();
    int rc = db_.Open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MEMORY);
    const AttachResult result = rc == SQLITE_OK ? PrepareSchema() : AttachResult{Attach::Unavailable, sqlite::Describe(rc)};
    // Only running out of memory gets here; reads then return defaults and writes stay pending.
    if (result.outcome != Attach::Ok) Log::Error("store: could not create the in-memory store: " + result.reason);
}

StoreOpenResult KeyValueStore::Open(const fs::path& file, const StoreOptions& options) {
    Close();
    AttachResult result = AttachFile(file, options);
    if (result.outcome == Attach::Ok && readOnly_) {
        Log::Warning("store: " + file.string() +
                     " is read-only; showing the saved progress, but changes made now will not be kept");
        return StoreOpenResult::ReadOnly;
    }
    if (result.outcome == Attach::Ok) return StoreOpenResult::Opened;

    if (result.outcome == Attach::Damaged) {
        Close();
        if (const auto movedTo = MoveAside(file)) {
            Log::Warning("store: " + file.string() + " is damaged (" + result.reason + "); moved it to " +
                         movedTo->string() + " and started a fresh store");
            result = AttachFile(file, options);
            if (result.outcome == Attach::Ok) return StoreOpenResult::ReplacedDamaged;
        } else {
            result.reason = "the file is damaged and could not be moved aside";
        }
    }
    // A save that can be read but not written (a read-only folder, a full or read-only disk) still shows the
    // player's progress; only what changes from now on is lost at the end of the run.
    std::error_code ec;
    if (result.outcome == Attach::Unavailable && fs::is_regular_file(file, ec)) {
        const std::string reason = result.reason;
        Close();
        if (AttachReadOnly(file).outcome == Attach::Ok) {
            Log::Warning("store: cannot write " + file.string() + " (" + reason +
                         "); showing the saved progress, but changes made now will not be kept");
            return StoreOpenResult::ReadOnly;
        }
        Close();
    }
    Log::Error("store: cannot use " + file.string() + " (" + result.reason +
               "); progress is kept in memory for this run only");
    OpenInMemory();
    return StoreOpenResult::MemoryOnly;
}

KeyValueStore::AttachResult KeyValueStore::AttachFile(const fs::path& file, const StoreOptions& options) {
    int rc = db_.Open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                      options.vfs.empty() ? nullptr : options.vfs.c_str());
    if (rc != SQLITE_OK) return {sqlite::IsDamage(rc) ? Attach::Damaged : Attach::Unavailable, sqlite::Describe(rc)};
    // Another copy of the game may hold the file for a moment; never stall a frame for long.
    sqlite3_busy_timeout(db_.Handle(), 200);

    // The first statement is the first read of the file: a file that is no database fails here.
    std::string mode;
    rc = db_.QueryText("PRAGMA journal_mode = WAL", mode);
    if (rc != SQLITE_OK) return {sqlite::IsDamage(rc) ? Attach::Damaged : Attach::Unavailable, db_.LastError()};
    if (mode != "wal")
        Log::Warning("store: " + file.string() + " runs in journal mode '" + mode + "' instead of WAL");
    rc = db_.Exec(options.durability == StoreDurability::Full ? "PRAGMA synchronous = FULL"
                                                                  : "PRAGMA synchronous = NORMAL");
    if (rc != SQLITE_OK) return {Attach::Unavailable, db_.LastError()};

    // Reads every page once, so damage is found now rather than in the middle of a level.
    std::string verdict;
    rc = db_.QueryText("PRAGMA quick_check(1)", verdict);
    if (rc != SQLITE_OK) return {sqlite::IsDamage(rc) ? Attach::Damaged : Attach::Unavailable, db_.LastError()};
    if (verdict != "ok") return {Attach::Damaged, "integrity check: " + verdict};

    AttachResult schema = PrepareSchema();
    if (schema.outcome != Attach::Ok) return schema;
    file_ = file;
    persistent_ = true;
    // A read-only file, or one SQLite could only open for reading (its folder refuses the log's index): asking
    // for the write lock tells, without writing anything.
    readOnly_ = sqlite3_db_readonly(db_.Handle(), "main") == 1;
    if (!readOnly_) {
        const int lock = db_.Exec("BEGIN IMMEDIATE");
        if (lock == SQLITE_OK) db_.Exec("ROLLBACK");
        readOnly_ = (lock & 0xff) == SQLITE_READONLY;
    }
    return {Attach::Ok, {}};
}

KeyValueStore::AttachResult KeyValueStore::AttachReadOnly(const fs::path& file) {
    for (const bool immutable : {false, true}) {
        Close();
        if (db_.OpenReadOnly(file.string(), immutable) != SQLITE_OK) continue;
        std::string verdict;
        if (db_.QueryText("PRAGMA quick_check(1)", verdict) != SQLITE_OK || verdict != "ok") continue;
        if (PrepareSchema().outcome != Attach::Ok || !select_.IsPrepared()) continue;
        file_ = file;
        persistent_ = true;
        readOnly_ = true;
        return {Attach::Ok, {}};
    }
    return {Attach::Unavailable, "cannot read the file either"};
}

KeyValueStore::AttachResult KeyValueStore::PrepareSchema() {
    // A read-only file cannot take the CREATE, but it may already hold the table: then reading still works.
    int rc = db_.Exec(kCreateTable);
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_READONLY)
        return {sqlite::IsDamage(rc) ? Attach::Damaged : Attach::Unavailable, db_.LastError()};
    std::string version;
    if (db_.QueryText("PRAGMA user_version", version) == SQLITE_OK && version == "0")
        db_.Exec(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());

    // A table of another layout (a foreign file under our name) fails to prepare and counts as damage.
    const auto prepare = [&](sqlite::Statement& stmt, const char* sql) -> AttachResult {
        const int prc = stmt.Prepare(db_, sql);
        if (prc == SQLITE_OK) return {Attach::Ok, {}};
        return {(prc & 0xff) == SQLITE_ERROR || sqlite::IsDamage(prc) ? Attach::Damaged : Attach::Unavailable,
                "unexpected layout: " + db_.LastError()};
    };
    for (auto [stmt, sql] : {std::pair{&select_, kSelect}, std::pair{&upsert_, kUpsert},
                             std::pair{&delete_, kDelete}, std::pair{&deleteAll_, kDeleteAll}}) {
        AttachResult result = prepare(*stmt, sql);
        if (result.outcome != Attach::Ok) return result;
    }
    return {Attach::Ok, {}};
}

std::optional<KeyValueStore::Value> KeyValueStore::Lookup(std::string_view key) const {
    if (const auto it = pending_.find(key); it != pending_.end()) return it->second;
    if (pendingDeleteAll_ || !select_.IsPrepared()) return std::nullopt;

    ResetOnExit reset{select_};
    select_.BindText(1, key);
    const int rc = select_.Step();
    if (rc == SQLITE_DONE) {
        readsFailing_ = false;
        return std::nullopt;
    }
    if (rc != SQLITE_ROW) {
        if (!readsFailing_)
            Log::Error("store: could not read " + Quoted(key) + " (" + db_.LastError() + "); using the default");
        readsFailing_ = true;
        return std::nullopt;
    }
    readsFailing_ = false;
    const std::string_view kind = select_.ColumnText(0);
    if (kind == "int" && select_.ColumnType(1) == SQLITE_INTEGER) {
        const sqlite3_int64 v = select_.ColumnInt64(1);
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;  // not something SetInt wrote; treat as absent
        return Value{Value::Kind::Int, static_cast<std::int32_t>(v), 0.0f};
    }
    if (kind == "float" && select_.ColumnType(1) == SQLITE_FLOAT)
        return Value{Value::Kind::Float, 0, static_cast<float>(select_.ColumnDouble(1))};
    return std::nullopt;
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto value = Lookup(key);
    return value && value->kind == Value::Kind::Int ? value->intValue : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto value = Lookup(key);
    return value && value->kind == Value::Kind::Float ? value->floatValue : defaultValue;
}

bool KeyValueStore::HasKey(std::string_view key) const { return Lookup(key).has_value(); }

bool KeyValueStore::SetInt(std::string_view key, std::int32_t value) {
    return Change(key, Value{Value::Kind::Int, value, 0.0f});
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Error("store: refused to store NaN under " + Quoted(key) + "; the previous value stays");
        return false;
    }
    return Change(key, Value{Value::Kind::Float, 0, value});
}

bool KeyValueStore::DeleteKey(std::string_view key) { return Change(key, std::nullopt); }

bool KeyValueStore::DeleteAll() {
    NextGeneration();
    pending_.clear();
    pendingDeleteAll_ = true;
    return Flush("the removal of every key");
}

bool KeyValueStore::RetryPendingWrites() { return Flush("changes kept in memory"); }

bool KeyValueStore::Change(std::string_view key, std::optional<Value> value) {
    NextGeneration();
    pending_.insert_or_assign(std::string(key), value);
    return Flush(Quoted(key));
}

int KeyValueStore::WriteOne(const std::string& key, const std::optional<Value>& value) {
    sqlite::Statement& stmt = value ? upsert_ : delete_;
    ResetOnExit reset{stmt};
    stmt.BindText(1, key);
    if (value) {
        if (value->kind == Value::Kind::Int) {
            stmt.BindText(2, "int");
            stmt.BindInt(3, value->intValue);
        } else {
            stmt.BindText(2, "float");
            stmt.BindDouble(3, value->floatValue);
        }
    }
    const int rc = stmt.Step();
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool KeyValueStore::Flush(std::string_view what) {
    if (PendingWriteCount() == 0) return true;
    if (!upsert_.IsPrepared() || readOnly_) return false;

    // One change goes in its own implicit transaction; a backlog goes in one, so it lands whole or not at all.
    const bool batch = pendingDeleteAll_ || pending_.size() > 1;
    int rc = batch ? db_.Exec("BEGIN IMMEDIATE") : SQLITE_OK;
    if (rc == SQLITE_OK && pendingDeleteAll_) {
        ResetOnExit reset{deleteAll_};
        rc = deleteAll_.Step();
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) rc = WriteOne(it->first, it->second);
    if (rc == SQLITE_OK && batch) rc = db_.Exec("COMMIT");

    if (rc != SQLITE_OK) {
        const std::string reason = db_.LastError();
        if (db_.InTransaction()) db_.Exec("ROLLBACK");
        // One line when saving starts failing, not one per change while the disk stays full.
        if (!writesFailing_)
            Log::Error("store: could not save " + std::string(what) + " to " +
                       (persistent_ ? file_.string() : std::string("memory")) + " (" + reason +
                       "); keeping it in memory and trying again with the next change");
        writesFailing_ = true;
        return false;
    }
    if (writesFailing_)
        Log::Info("store: saving works again; wrote " + std::to_string(PendingWriteCount()) + " kept change(s)");
    writesFailing_ = false;
    pending_.clear();
    pendingDeleteAll_ = false;
    return true;
}

}  // namespace engine
