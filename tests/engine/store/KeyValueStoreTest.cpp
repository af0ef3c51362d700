/*
 * Runs KeyValueStore against real SQLite files in a temporary folder and checks typed values, odd
 * keys, damaged files, places that cannot be written, failing disks and a killed process. The
 * usual course is to change a store, let it close at the end of an inner scope, and open another
 * to see what reached the file. The fixture's helpers look at the folder without going through the
 * store. FaultyDisk, picked by name in the open options, supplies the faults; its settings are
 * static and outlive a test, so the fixture resets them before and after each one.
 */
#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "../support/FaultyDisk.h"
#include "../support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::FaultyDisk;
using test::TempDir;

// "n17" for ("n", 17); built by appending, which also keeps GCC 12's -Wrestrict false alarm away.
std::string Numbered(std::string_view prefix, std::size_t n) {
    std::string key(prefix);
    key += std::to_string(n);
    return key;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::ClearCapture();
        // Runs before every test of the fixture, so registering again has to be harmless. It must
        // come before an Open that names this VFS.
        FaultyDisk::Register();
        FaultyDisk::FailWrites(0);
        FaultyDisk::OpenReadOnly(false);
    }
    // Also runs when an ASSERT leaves the test body early, so a fault switched on there does not
    // reach the next test.
    void TearDown() override {
        FaultyDisk::FailWrites(0);
        FaultyDisk::OpenReadOnly(false);
    }

    fs::path File() const { return dir / KeyValueStore::kDefaultFileName; }

    // Rows in the file, read with a connection of our own.
    int RowCount() const {
        sqlite3* db = nullptr;
        // Without the create flag, a missing file is a failed expectation and not a new empty
        // database.
        EXPECT_EQ(sqlite3_open_v2(File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        // Stays -1 when the table is missing or the query fails, which no expected count can be
        // mistaken for.
        int count = -1;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM kv", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            count = sqlite3_column_int(stmt, 0);
        // The statement goes first: sqlite3_close refuses to close a connection that still has
        // one. Finalizing a null statement does nothing.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return count;
    }

    std::vector<fs::path> MovedAsideFiles() const {
        std::vector<fs::path> found;
        // Keeps names that start with the prefix and leaves out a write-ahead log moved along with
        // its database, so one damaged store counts as one file.
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            if (entry.path().filename().string().rfind("store.db.corrupt-", 0) == 0 &&
                entry.path().filename().string().find("-wal") == std::string::npos)
                found.push_back(entry.path());
        return found;
    }

    TempDir dir;
};

TEST_F(KeyValueStoreTest, AbsentKeysReadAsTheDefaultAndAreNotCreated) {
    {
        KeyValueStore store;
        ASSERT_EQ(store.Open(File()), StoreOpenResult::Opened);
        EXPECT_EQ(store.GetInt("leverReached", 2), 2);
        EXPECT_EQ(store.GetInt("leverReached"), 0);
        EXPECT_FLOAT_EQ(store.GetFloat("Opacity", 0.9f), 0.9f);
        EXPECT_FALSE(store.HasKey("leverReached"));
        EXPECT_FALSE(store.HasKey("Opacity"));
    }
    // Counted after the store has closed, so a default written late, on closing, would show up
    // too.
    EXPECT_EQ(RowCount(), 0);
}

TEST_F(KeyValueStoreTest, KeysAreCaseSensitive) {
    KeyValueStore store;
    ASSERT_EQ(store.Open(File()), StoreOpenResult::Opened);
    store.SetInt("currentGems", 5);
    store.SetInt("CurrentGems", 7);
    EXPECT_EQ(store.GetInt("currentGems"), 5);
    EXPECT_EQ(store.GetInt("CurrentGems"), 7);
    EXPECT_EQ(store.GetInt("CURRENTGEMS", -1), -1);
    EXPECT_FALSE(store.HasKey("currentgems"));
}

TEST_F(KeyValueStoreTest, AnyKeyTextIsDataNeverSql) {
    // The key with a zero byte needs its length of 3 spelled out, or the string would end at "a".
    // It stands beside the plain key "a" to catch a store that cuts keys at the zero byte: both
    // would share a row, and the first would read 107 in place of 106.
    const std::vector<std::string> keys = {
        "'; DROP TABLE kv; --", "\"quoted\" and 'single'", "x' OR '1'='1", "Robert'); DELETE FROM kv; --",
        "", "ключ 鍵 🔑", std::string("a\0b", 3), "a", "%_*?\\"};
    {
        KeyValueStore store;
        ASSERT_EQ(store.Open(File()), StoreOpenResult::Opened);
        for (std::size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int>(i) + 100);
        // Reads start only after all the writes, so a key that overwrote an earlier one is
        // noticed.
        for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store.GetInt(keys[i], -1), static_cast<int>(i) + 100) << i;
    }
    KeyValueStore reopened;
    ASSERT_EQ(reopened.Open(File()), StoreOpenResult::Opened);
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(reopened.GetInt(keys[i], -1), static_cast<int>(i) + 100) << i;
    EXPECT_EQ(RowCount(), static_cast<int>(keys.size()));
}

TEST_F(KeyValueStoreTest, ValuesSurviveReopeningBitForBit) {
    const std::vector<std::int32_t> ints = {0, 1, -1, std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max()};
    // Holds values that a detour through text or a rounding step would change: the smallest
    // denormal, negative zero, the largest float and both infinities.
    const std::vector<float> floats = {0.0f, -0.0f, 0.1f, 100.7f, 10000000.0f, std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    {
        KeyValueStore store;
        ASSERT_EQ(store.Open(File()), StoreOpenResult::Opened);
        for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_TRUE(store.SetInt(Numbered("i", i), ints[i]));
        for (std::size_t i = 0; i < floats.size(); ++i) EXPECT_TRUE(store.SetFloat(Numbered("f", i), floats[i]));
    }
    KeyValueStore store;
    ASSERT_EQ(store.Open(File()), StoreOpenResult::Opened);
    for (std::size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store.GetInt(Numbered("i", i), 42), ints[i]);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        // The default 42 is not among the values, so a lost entry cannot pass for a stored one.
        const float read = store.GetFloat(Numbered("f", i), 42.0f);
        // Compares bytes because == treats 0.0 and -0.0 as equal and would miss a lost sign.
        EXPECT_EQ(std::memcmp(&read, &floats[i], sizeof read), 0) << "float " << floats[i];
    }
}

TEST_F(KeyValueStoreTest, EachKeyHoldsOneKindAndReadsOfTheOtherKindGiveTheDefault) {
    KeyValueStore store;
    ASSERT_EQ(store.Open(File()), StoreOpenResult::Opened);
    store.SetFloat("3", 1000.0f);
    EXPECT_EQ(store.GetInt("3", 9), 9);
    EXPECT_FLOAT_EQ(store.GetFloat("3", 0), 1000.0f);
    EXPECT_TRUE(store.HasKey("3"));

    // Writing the other kind replaces the value: the float 1000 is gone afterwards, and the row
    // count of 1 shows that no second row was added for the key.
    store.SetInt("3", 4);
    EXPECT_FLOAT_EQ(store.GetFloat("3", -1.0f), -1.0f);
    EXPECT_EQ(store.GetInt("3", 9), 4);
    EXPECT_EQ(RowCount(), 1);
}

TEST_F(KeyValueStoreTest, NanIsRefusedAndThePreviousValueStays) {
    KeyValueStore store;
    ASSERT_EQ(store.Open(File()), StoreOpenResult::Opened);
    store.SetFloat("Scale", 1.1f);
    EXPECT_FALSE(store.SetFloat("Scale", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FLOAT_EQ(store.GetFloat("Scale", 0), 1.1f);
    EXPECT_EQ(Log::Count(LogLevel::Error), 1);
    EXPECT_TRUE(Log::Contains("NaN"));
}

TEST_F(KeyValueStoreTest, DeletedKeysStayDeletedAfterReopening) {
    {
        KeyValueStore store;
        ASSERT_EQ(store.Open(File()), StoreOpenResult::Opened);
        store.SetInt("bow", 1);
        store.SetInt("doubleJump", 1);
        store.SetFloat("left_x", 150.0f);
        EXPECT_TRUE(store.DeleteKey("bow"));
        EXPECT_FALSE(store.HasKey("bow"));
        // True means the key is absent afterwards, not that something was removed.
        EXPECT_TRUE(store.DeleteKey("never-written"));
    }
    {
        KeyValueStore store;
        ASSERT_EQ(store.Open(File()), StoreOpenResult::Opened);
        EXPECT_FALSE(store.HasKey("bow"));
        EXPECT_EQ(store.GetInt("doubleJump"), 1);
        EXPECT_TRUE(store.DeleteAll());
        EXPECT_FALSE(store.HasKey("doubleJump"));
        // Written after DeleteAll, and the only row counted below: the deletion must neither leave
        // old rows behind nor swallow later writes.
        store.SetInt("after", 1);
    }
    EXPECT_EQ(RowCount(), 1);
}

TEST_F(KeyValueStoreTest, InMemoryStoreWorksWithoutAFile) {
    KeyValueStore store;
    // A store that was never opened already works in memory, with no call to OpenInMemory.
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(store.SetInt("currentGems", 12));
    EXPECT_EQ(store.GetInt("currentGems"), 12);
    EXPECT_TRUE(store.File().empty());
}

// Damage of several kinds: each file is moved aside unchanged and a fresh store takes its place.
TEST_F(KeyValueStoreTest, DamagedFilesAreMovedAsideAndPlayGoesOn) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string& healthy)> damage;
    };
    // The first two files have no SQLite header, and the third ends inside it, as it is 100 bytes
    // long. The last three keep the header whole and lose or spoil what follows, so looking at the
    // start of the file is not enough to find the damage.
    const std::vector<Case> cases = {
        {"garbage", [](const std::string&) { return std::string(8192, '\x5a'); }},
        {"text file", [](const std::string&) { return std::string("{\"currentGems\": 12}\n"); }},
        {"cut inside the header", [](const std::string& h) { return h.substr(0, 50); }},
        {"cut to half", [](const std::string& h) { return h.substr(0, h.size() / 2); }},
        {"cut by one page", [](const std::string& h) { return h.substr(0, h.size() - 4096); }},
        {"pages overwritten",
         [](const std::string& h) { return h.substr(0, 4096) + std::string(h.size() - 4096, '\xff'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts in an empty folder; a file moved aside by the case before would make
        // the count below 2.
        for (const auto& entry : fs::directory_iterator(dir.Path())) fs::remove(entry.path());
        {
            KeyValueStore store;
            ASSERT_EQ(store.Open(File()), StoreOpenResult::Opened);
            // The padding makes the keys 52 to 54 bytes long. Together they come to 21,490 bytes,
            // more than five pages of 4096, so cutting a page or overwriting all but the first
            // hits stored data.
            for (int i = 0; i < 400; ++i) store.SetInt("SpiritFound" + std::to_string(i) + std::string(40, 'x'), i);
        }
        // If a log were left, the newest pages would be in it and the copy taken below would not
        // be the whole store. The += adds to the file name, where / would start a new path part.
        ASSERT_FALSE(fs::exists(fs::path(File()) += "-wal")) << "a clean close folds the log into the file";
        const std::string damaged = c.damage(test::ReadFile(File()));
        test::WriteFile(File(), damaged);
        Log::ClearCapture();

        KeyValueStore store;
        ASSERT_EQ(store.Open(File()), StoreOpenResult::ReplacedDamaged);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
        EXPECT_EQ(Log::Count(LogLevel::Error), 0);
        EXPECT_TRUE(Log::Contains("is damaged"));
        const std::vector<fs::path> aside = MovedAsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(test::ReadFile(aside[0]), damaged);
        EXPECT_TRUE(Log::Contains(aside[0].string()));

        // This key was among the 400 written, so the default shows that the replacement starts
        // empty and holds no rescued rows.
        EXPECT_EQ(store.GetInt("SpiritFound1" + std::string(40, 'x'), -1), -1);
        EXPECT_TRUE(store.SetInt("currentGems", 3));
        store.OpenInMemory();  // closes the file
        // A second store reads the 3 from disk, so the replacement is a real file and not just
        // values held in memory.
        KeyValueStore again;
        ASSERT_EQ(again.Open(File()), StoreOpenResult::Opened);
        EXPECT_EQ(again.GetInt("currentGems"), 3);
    }
}

TEST_F(KeyValueStoreTest, AnEmptyFileIsAFreshStoreNotDamage) {
    // SQLite takes a file of zero bytes for a new, empty database.
    test::WriteFile(File(), "");
    KeyValueStore store;
    EXPECT_EQ(store.Open(File()), StoreOpenResult::Opened);
    EXPECT_TRUE(MovedAsideFiles().empty());
    EXPECT_TRUE(store.SetInt("x", 1));
}

TEST_F(KeyValueStoreTest, ADatabaseOfAnotherLayoutIsMovedAside) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        // A healthy database whose table has the expected name but other columns, so neither a
        // damage check nor a look at the table name would catch it.
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE kv (name TEXT, data BLOB)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    KeyValueStore store;
    EXPECT_EQ(store.Open(File()), StoreOpenResult::ReplacedDamaged);
    EXPECT_EQ(MovedAsideFiles().size(), 1u);
    EXPECT_TRUE(store.SetInt("x", 1));
    EXPECT_EQ(store.GetInt("x"), 1);
}

TEST_F(KeyValueStoreTest, AnUnusableLocationFallsBackToMemoryWithAnError) {
    // The first place has no parent folder, and the second is itself a folder and cannot be opened
    // as a file.
    const std::vector<fs::path> places = {dir / "missing-folder/store.db", dir.Path()};
    for (const fs::path& place : places) {
        SCOPED_TRACE(place.string());
        Log::ClearCapture();
        KeyValueStore store;
        EXPECT_EQ(store.Open(place), StoreOpenResult::MemoryOnly);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(Log::Count(LogLevel::Error), 1);
        EXPECT_TRUE(Log::Contains(place.string()));
        EXPECT_TRUE(store.SetInt("currentGems", 4));
        EXPECT_EQ(store.GetInt("currentGems"), 4);
    }
    // Open does not create missing parents; in this program DataFolder::Resolve makes folders.
    EXPECT_FALSE(fs::exists(dir / "missing-folder"));
}

TEST_F(KeyValueStoreTest, AReadOnlyFileIsReadAndChangesAreKeptInMemory) {
    {
        KeyValueStore store;
        ASSERT_EQ(store.Open(File()), StoreOpenResult::Opened);
        store.SetInt("leverReached", 6);
        store.SetFloat("3", 100.0f);
    }
    // Switched on only after the first store has filled the file and closed.
    FaultyDisk::OpenReadOnly(true);
    KeyValueStore store;
    ASSERT_EQ(store.Open(File(), {.vfs = FaultyDisk::kName}), StoreOpenResult::ReadOnly);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
    EXPECT_TRUE(Log::Contains("read-only"));
    EXPECT_TRUE(Log::Contains("will not be kept"));
    EXPECT_EQ(store.GetInt("leverReached"), 6);
    EXPECT_FLOAT_EQ(store.GetFloat("3"), 100.0f);

    // False says the change is not on disk; the reads below still see it, because memory takes
    // precedence over the file.
    EXPECT_FALSE(store.SetInt("leverReached", 7));
    EXPECT_FALSE(store.SetInt("currentGems", 5));
    EXPECT_EQ(store.GetInt("leverReached"), 7);
    EXPECT_EQ(store.GetInt("currentGems"), 5);
    // Two keys wait, leverReached and currentGems; nothing was written to the file for either.
    EXPECT_EQ(store.PendingWriteCount(), 2u);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0) << "the warning said it once";
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
    EXPECT_TRUE(MovedAsideFiles().empty()) << "a read-only file is no damaged file";
}

// Folders the store can read but not write: SQLite cannot create its write-ahead log or the log's index there.
struct UnwritableFolder {
    const char* name;
    // Called while no store is open. heal must undo exactly what this did, or the last open of the
    // test would not find a normal folder.
    std::function<void(const fs::path& folder)> makeUnwritable;
    std::function<void(const fs::path& folder)> heal;
};

class UnwritableFolderTest : public KeyValueStoreTest, public ::testing::WithParamInterface<UnwritableFolder> {};

TEST_P(UnwritableFolderTest, TheSavedProgressShowsWithOneWarningAndChangesStayInMemory) {
    if (std::string(GetParam().name) == "NoWritePermission" && ::geteuid() == 0)
        GTEST_SKIP() << "permissions do not hold back root";
    {
        KeyValueStore store;
        ASSERT_EQ(store.Open(File()), StoreOpenResult::Opened);
        store.SetInt("leverReached", 6);
        store.SetFloat("3", 100.0f);
    }
    // Done after the first store has closed, because two of the cases create a folder under the
    // name of SQLite's log or index, and that name must be free.
    GetParam().makeUnwritable(dir.Path());
    Log::ClearCapture();
    {
        KeyValueStore store;
        EXPECT_EQ(store.Open(File()), StoreOpenResult::ReadOnly);
        // A read-only store still counts as persistent, in contrast to the fallback to memory,
        // where this is false.
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("leverReached"), 6) << "the player's progress is shown";
        EXPECT_FLOAT_EQ(store.GetFloat("3"), 100.0f);

        EXPECT_FALSE(store.SetInt("leverReached", 7));
        EXPECT_FALSE(store.SetInt("currentGems", 5));
        EXPECT_EQ(store.GetInt("leverReached"), 7) << "play goes on with the change";
        EXPECT_EQ(store.GetInt("currentGems"), 5);
    }
    // Checked after the scope ends, so the count covers opening, both refused changes and the
    // closing of the store with changes still waiting.
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0) << "one warning, not a line per change or at the end";
    EXPECT_TRUE(Log::Contains(File().string()));
    EXPECT_TRUE(Log::Contains("will not be kept"));
    EXPECT_TRUE(MovedAsideFiles().empty()) << "an unwritable folder is no damaged file";

    GetParam().heal(dir.Path());
    KeyValueStore reopened;
    ASSERT_EQ(reopened.Open(File()), StoreOpenResult::Opened);
    // 6 and not 7: the changes lived in memory and went with the store that held them.
    EXPECT_EQ(reopened.GetInt("leverReached"), 6) << "the file was left as it was";
    EXPECT_FALSE(reopened.HasKey("currentGems"));
}

void PrintTo(const UnwritableFolder& folder, std::ostream* out) { *out << folder.name; }

// Read and execute permission lets the folder be listed and entered but nothing be created in it.
// The other two cases put a folder where SQLite wants its index or its log, which also stops root,
// so they run where the first is skipped.
INSTANTIATE_TEST_SUITE_P(
    Folders, UnwritableFolderTest,
    ::testing::Values(
        UnwritableFolder{"NoWritePermission",
                         [](const fs::path& folder) { fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec); },
                         [](const fs::path& folder) { fs::permissions(folder, fs::perms::owner_all); }},
        UnwritableFolder{"LogIndexCannotBeCreated",
                         [](const fs::path& folder) { fs::create_directory(folder / "store.db-shm"); },
                         [](const fs::path& folder) { fs::remove(folder / "store.db-shm"); }},
        UnwritableFolder{"LogCannotBeCreated",
                         [](const fs::path& folder) { fs::create_directory(folder / "store.db-wal"); },
                         [](const fs::path& folder) { fs::remove(folder / "store.db-wal"); }}),
    [](const auto& testParam) { return std::string(testParam.param.name); });

// The parameter is the SQLite error code handed to FaultyDisk::FailWrites; 0 turns the fault off.
class FailingWriteTest : public KeyValueStoreTest, public ::testing::WithParamInterface<int> {};

TEST_P(FailingWriteTest, AFailedWriteIsLoggedKeptInMemoryAndWrittenWithTheNextChange) {
    {
        KeyValueStore store;
        // Opened through the faulty VFS while it still works, so the two writes that follow are
        // committed and form the state the failures must not disturb.
        ASSERT_EQ(store.Open(File(), {.vfs = FaultyDisk::kName}), StoreOpenResult::Opened);
        ASSERT_TRUE(store.SetInt("currentGems", 10));
        store.SetInt("bow", 1);

        FaultyDisk::FailWrites(GetParam());
        EXPECT_FALSE(store.SetInt("currentGems", 3));
        EXPECT_EQ(Log::Count(LogLevel::Error), 1);
        EXPECT_TRUE(Log::Contains("\"currentGems\""));
        EXPECT_EQ(store.GetInt("currentGems"), 3) << "reads see the value kept in memory";
        EXPECT_FALSE(store.SetFloat("Opacity", 0.5f));
        // A failed delete waits like a failed write, and HasKey must answer from it although the
        // row is still in the file.
        EXPECT_FALSE(store.DeleteKey("bow"));
        EXPECT_FALSE(store.HasKey("bow"));
        EXPECT_EQ(Log::Count(LogLevel::Error), 1) << "one line while the disk stays broken";
        // One for each key touched since the fault began: currentGems, Opacity and bow.
        EXPECT_EQ(store.PendingWriteCount(), 3u);
        // Read through a separate connection: the rows for currentGems and bow are still there and
        // Opacity is not.
        EXPECT_EQ(RowCount(), 2) << "nothing half-written";

        FaultyDisk::FailWrites(0);
        // This change takes the three waiting ones with it, which is why the pending count drops
        // to 0 without a call to RetryPendingWrites.
        EXPECT_TRUE(store.SetInt("leverReached", 3));
        EXPECT_EQ(store.PendingWriteCount(), 0u);
        EXPECT_TRUE(Log::Contains("saving works again"));
    }
    KeyValueStore reopened;
    ASSERT_EQ(reopened.Open(File()), StoreOpenResult::Opened);
    EXPECT_EQ(reopened.GetInt("currentGems"), 3);
    EXPECT_FLOAT_EQ(reopened.GetFloat("Opacity"), 0.5f);
    EXPECT_FALSE(reopened.HasKey("bow"));
    EXPECT_EQ(reopened.GetInt("leverReached"), 3);
}

TEST_P(FailingWriteTest, PendingChangesAreWrittenOnRetryOrClose) {
    {
        KeyValueStore store;
        ASSERT_EQ(store.Open(File(), {.vfs = FaultyDisk::kName}), StoreOpenResult::Opened);
        store.SetInt("kept", 1);
        FaultyDisk::FailWrites(GetParam());
        EXPECT_FALSE(store.DeleteAll());
        EXPECT_FALSE(store.HasKey("kept"));
        // Comes after the waiting DeleteAll and must be written after it as well; in the other
        // order the deletion would remove this value too.
        EXPECT_FALSE(store.SetInt("rateShowed", 1));
        EXPECT_FALSE(store.RetryPendingWrites());
        // Must happen inside the scope: the store's last attempt is made when it is destroyed, and
        // with the fault still on, both changes would be lost.
        FaultyDisk::FailWrites(0);
        // Closing the store makes the last attempt.
    }
    KeyValueStore reopened;
    ASSERT_EQ(reopened.Open(File()), StoreOpenResult::Opened);
    EXPECT_FALSE(reopened.HasKey("kept"));
    EXPECT_EQ(reopened.GetInt("rateShowed"), 1);
}

// The same two tests run for a full disk and for a failed write; the lambda turns the code into a
// readable test name.
INSTANTIATE_TEST_SUITE_P(DiskFaults, FailingWriteTest, ::testing::Values(SQLITE_FULL, SQLITE_IOERR_WRITE),
                         [](const auto& param) { return param.param == SQLITE_FULL ? "DiskFull" : "IoError"; });

// A child writes 1, 2, 3, ... and reports each number on a pipe once SetInt returned; the parent kills it mid-loop
// and then finds every reported value in the file, which must open as healthy.
TEST_F(KeyValueStoreTest, AKilledProcessLosesNoCommittedWrite) {
    // The rounds share one file, so the second and third also open and extend what a killed
    // process left behind.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        // Made before the fork, so that parent and child each hold both ends and can close the one
        // they do not use.
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            Log::SetEcho(false);
            KeyValueStore store;
            // _exit ends the child at once. Returning would carry it on into the test runner as a
            // second copy, and exit would run handlers inherited from the parent. The codes 3, 4
            // and 5 tell which step failed.
            if (store.Open(File()) != StoreOpenResult::Opened) _exit(3);
            // Goes on from the last stored count, so the numbers keep rising from round to round
            // and earlier keys stay in place to be checked again.
            const int start = store.GetInt("count");
            for (int i = start + 1;; ++i) {
                // The numbered key is written before the count. A kill between the two leaves the
                // count one behind, but never naming a value that is missing.
                if (!store.SetInt(Numbered("n", i), i) || !store.SetInt("count", i)) _exit(4);
                // Sent only after both writes returned true, so a number on the pipe is a promise
                // that its row is committed. When the pipe is full, this call waits for the parent
                // to read.
                if (write(pipeFds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(5);
            }
        }
        // The parent has to drop its own writing end, or read would never see the end of the pipe
        // after the child is gone and the loop after the kill would hang.
        close(pipeFds[1]);
        // Let it run past a few automatic checkpoints (one every 1000 pages of log), stopping at a different
        // moment each round.
        const int killAfter = 1500 + 977 * round;
        // seen counts the numbers of this round, while reported is the latest number itself; they
        // part from the second round on, when numbering no longer starts at 1.
        int reported = 0, number = 0, seen = 0;
        // Also ends when the child stops early, since read then returns 0; the status check below
        // turns that into a failure.
        while (seen < killAfter && read(pipeFds[0], &number, sizeof number) == static_cast<ssize_t>(sizeof number)) {
            reported = number;
            ++seen;
        }
        // SIGKILL cannot be caught, so the child's store gets no chance to close. Numbers already
        // on the pipe are still read afterwards, which raises reported to the last one the child
        // confirmed.
        kill(child, SIGKILL);
        while (read(pipeFds[0], &number, sizeof number) == static_cast<ssize_t>(sizeof number)) reported = number;
        close(pipeFds[0]);
        int status = 0;
        // Waits until the child is really gone, and its file locks with it, before the parent
        // opens the same file.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own with status " << WEXITSTATUS(status);
        ASSERT_GE(seen, killAfter);

        Log::ClearCapture();
        KeyValueStore store;
        ASSERT_EQ(store.Open(File()), StoreOpenResult::Opened);
        EXPECT_EQ(Log::Count(LogLevel::Warning) + Log::Count(LogLevel::Error), 0);
        // Not an equality: the child may have committed one more count and been killed before it
        // could report it.
        EXPECT_GE(store.GetInt("count"), reported);
        int missing = 0;
        // Adds 1 for each value that is lost or wrong, starting from 1 and so covering earlier
        // rounds too. One total keeps a bad run from printing thousands of failures.
        for (int i = 1; i <= reported; ++i) missing += store.GetInt(Numbered("n", i), -1) != i;
        EXPECT_EQ(missing, 0) << "of " << reported << " reported values";
    }
}

}  // namespace
}  // namespace engine
