/*
 * Wraps a sqlite3 connection and a prepared statement so that each handle has one owner and is
 * released on destruction, reassignment or reopening. A caller opens a Database, prepares a
 * Statement on it, binds, steps, reads columns while a row is current, then resets the statement
 * for reuse. Result codes go back to the caller, with extended codes switched on once an open
 * succeeds.
 */
#include "engine/store/Sqlite.h"

#include <cctype>
#include <utility>

namespace engine::sqlite {

bool IsDamage(int resultCode) {
    // The low byte holds the primary code and extended codes add detail above it:
    // SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = resultCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string Describe(int resultCode) {
    return std::string(sqlite3_errstr(resultCode)) + " (" + std::to_string(resultCode) + ")";
}

Database::~Database() { Close(); }

Database::Database(Database&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

Database& Database::operator=(Database&& other) noexcept {
    if (this != &other) {
        Close();
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

int Database::Open(const std::string& path, int flags, const char* vfs) {
    Close();
    // SQLITE_OPEN_URI stays off: a path is a path, whatever characters it holds.
    const int rc = sqlite3_open_v2(path.c_str(), &db_, flags & ~SQLITE_OPEN_URI, vfs);
    if (rc != SQLITE_OK) {
        Close();  // sqlite3_open_v2 usually hands back a handle even when it fails
        return rc;
    }
    sqlite3_extended_result_codes(db_, 1);
    return rc;
}

int Database::OpenReadOnly(const std::string& path, bool immutable) {
    Close();
    // The path travels inside a URI, so every byte outside the unreserved set is percent-encoded.
    std::string uri = "file:";
    // Unsigned, because isalnum and the shift below need bytes above 0x7F to stay positive.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            // A space (0x20) gives digits 2 and 0, so "%20"; a '?' becomes "%3F" and cannot start
            // the query part early.
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    uri += "?mode=ro";
    if (immutable) uri += "&immutable=1";
    const int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        Close();
        return rc;
    }
    sqlite3_extended_result_codes(db_, 1);
    return rc;
}

void Database::Close() {
    if (db_) {
        // With statements still unfinalized, this call leaves the connection alive until the last
        // of them is finalized, so a Statement may outlive its Database.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

int Database::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

int Database::QueryText(const char* sql, std::string& out) {
    out.clear();
    Statement stmt;
    int rc = stmt.Prepare(*this, sql);
    if (rc != SQLITE_OK) return rc;
    rc = stmt.Step();
    if (rc == SQLITE_ROW) {
        // Copied, because the column's memory goes when stmt is finalized on return.
        out = std::string(stmt.ColumnText(0));
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string Database::LastError() const { return db_ ? sqlite3_errmsg(db_) : "no database open"; }

// Autocommit is off from BEGIN until COMMIT or ROLLBACK, and comes back on if an error makes
// SQLite roll back by itself.
bool Database::InTransaction() const { return db_ && sqlite3_get_autocommit(db_) == 0; }

Statement::~Statement() { Finalize(); }

Statement::Statement(Statement&& other) noexcept : stmt_(std::exchange(other.stmt_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        Finalize();
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

int Statement::Prepare(const Database& db, std::string_view sql) {
    Finalize();
    // With no tail pointer, text after the first statement is ignored. On failure stmt_ is left
    // null, so IsPrepared stays false.
    return sqlite3_prepare_v3(db.Handle(), sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                              &stmt_, nullptr);
}

void Statement::Finalize() {
    if (stmt_) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

int Statement::BindText(int index, std::string_view text) {
    return sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

int Statement::BindInt(int index, int value) { return sqlite3_bind_int(stmt_, index, value); }

int Statement::BindDouble(int index, double value) { return sqlite3_bind_double(stmt_, index, value); }

int Statement::Step() { return sqlite3_step(stmt_); }

void Statement::Reset() {
    // Repeats the error of a failed Step, which the caller already has. Bindings survive a reset,
    // hence the separate clear.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::ColumnType(int column) const { return sqlite3_column_type(stmt_, column); }

sqlite3_int64 Statement::ColumnInt64(int column) const { return sqlite3_column_int64(stmt_, column); }

double Statement::ColumnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

std::string_view Statement::ColumnText(int column) const {
    // Fetch the text before its byte count, as conversion to UTF-8 can change the count. The view
    // holds only until the next Step, Reset or Finalize.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (!text) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))};
}

}  // namespace engine::sqlite
