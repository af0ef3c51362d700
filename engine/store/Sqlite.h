#pragma once
// A thin RAII layer over the sqlite3 C API: a connection and a prepared statement that close themselves.
// Only what the key-value store needs; every call returns the SQLite result code so callers decide.
#include <sqlite3.h>

#include <string>
#include <string_view>

namespace engine::sqlite {

// True for result codes that mean the file itself is damaged or is not a database at all.
bool IsDamage(int resultCode);
// "database disk image is malformed (11)" for logs.
std::string Describe(int resultCode);

class Database {
public:
    Database() = default;
    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens `path` with the given flags and VFS (nullptr for the default). Paths are never read as URIs.
    // On failure the half-open handle is closed again and the code returned.
    int Open(const std::string& path, int flags, const char* vfs = nullptr);
    // Opens `path` for reading only. `immutable` also promises SQLite that nobody writes the file, which lets it
    // read a database in write-ahead-log mode from a folder where it cannot create the log's index.
    int OpenReadOnly(const std::string& path, bool immutable);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }
    sqlite3* Handle() const { return db_; }

    // Runs statements that return no rows we need.
    int Exec(const char* sql);
    // Runs one statement and returns the first column of its first row as text ("" when there is none).
    int QueryText(const char* sql, std::string& out);
    std::string LastError() const;
    bool InTransaction() const;

private:
    sqlite3* db_ = nullptr;
};

class Statement {
public:
    Statement() = default;
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    int Prepare(const Database& db, std::string_view sql);
    void Finalize();
    bool IsPrepared() const { return stmt_ != nullptr; }

    // Parameters count from 1, as in SQL (?1, ?2, ...). Text is copied by SQLite.
    int BindText(int index, std::string_view text);
    int BindInt(int index, int value);
    int BindDouble(int index, double value);
    // SQLITE_ROW, SQLITE_DONE or an error.
    int Step();
    // Ready for the next use: clears the bindings and the last result.
    void Reset();

    int ColumnType(int column) const;
    sqlite3_int64 ColumnInt64(int column) const;
    double ColumnDouble(int column) const;
    std::string_view ColumnText(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace engine::sqlite
