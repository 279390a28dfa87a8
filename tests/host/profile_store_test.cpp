/*
 * Tests a file-backed store of int and text values addressed by paths, where backslashes separate
 * keys and one "/" comes before the value name. Each test opens stores on a file in the fixture's
 * temporary folder. The tests check that a value keeps its kind and is replaced with it, and that
 * a path without a value name is refused. They also check that values persist once the store is
 * closed and opened again, and that removal takes a whole key subtree without touching neighbours
 * whose names merely share the same leading text. The rest cover quotes kept literally, prefix
 * listing in path order, writes from several forked processes, and reading a file that cannot be
 * written.
 */
#include "veltan/profile_store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>

#include "temp_folder.h"
#include "vetra/sqlite/database.h"

namespace veltan {
namespace {

class ProfileStoreTest : public ::testing::Test {
protected:
    vetra::testing::TempFolder folder;
    // Only the path is shared; each test builds its own ProfileStore on it, and some build more
    // than one.
    std::string file = (folder / "profile.sqlite").string();
};

TEST_F(ProfileStoreTest, ValuesKeepTheirKind) {
    ProfileStore store(file);
    ASSERT_TRUE(store.setInt("plugins\\vetra\\settings/numDevice", 3));
    ASSERT_TRUE(store.setString("plugins\\vetra\\add_comps/name_0", "Гелий"));
    EXPECT_EQ(store.getInt("plugins\\vetra\\settings/numDevice"), 3);
    EXPECT_EQ(store.getString("plugins\\vetra\\add_comps/name_0"), "Гелий");
    // A value of the other kind is not found.
    EXPECT_FALSE(store.getString("plugins\\vetra\\settings/numDevice"));
    EXPECT_FALSE(store.getInt("plugins\\vetra\\add_comps/name_0"));
    // A write replaces the value and its kind.
    ASSERT_TRUE(store.setString("plugins\\vetra\\settings/numDevice", "x"));
    EXPECT_FALSE(store.getInt("plugins\\vetra\\settings/numDevice"));
}

TEST_F(ProfileStoreTest, PathWithoutValueNameIsRefused) {
    ProfileStore store(file);
    // "settings" has no "/" and "settings/" has an empty value name; both writes are refused, and
    // the read returns an empty result.
    EXPECT_FALSE(store.setInt("settings", 1));
    EXPECT_FALSE(store.setString("settings/", "x"));
    EXPECT_FALSE(store.getInt("settings"));
}

TEST_F(ProfileStoreTest, ValuesSurviveReopening) {
    {
        ProfileStore store(file);
        // The store goes out of scope at the closing brace, so the reads below come from a store
        // opened anew on the same file.
        store.setInt("a\\b/c", -7);
        store.setString("a\\b/d", "текст с пробелом");
    }
    ProfileStore again(file);
    EXPECT_EQ(again.getInt("a\\b/c"), -7);
    EXPECT_EQ(again.getString("a\\b/d"), "текст с пробелом");
}

TEST_F(ProfileStoreTest, DeletingAKeyRemovesEverythingBelowItAndNothingElse) {
    ProfileStore store(file);
    const char* paths[] = {
        "plugins\\vetra\\TablesSettings\\Grad/qtyCols",
        "plugins\\vetra\\TablesSettings\\Grad/0_width",
        "plugins\\vetra\\TablesSettings\\Grad\\deeper/x",
        "plugins\\vetra\\TablesSettings\\GradExtra/qtyCols",  // same prefix, other key
        "plugins\\vetra\\TablesSettings/top",
    };
    for (const char* p : paths)
        store.setInt(p, 1);

    // The key "...Grad" covers paths[0], paths[1] and the deeper key in paths[2]. "GradExtra"
    // begins with the same text but is another key, and "TablesSettings/top" sits above it, so
    // both must survive.
    EXPECT_TRUE(store.remove("plugins\\vetra\\TablesSettings\\Grad"));
    EXPECT_FALSE(store.getInt(paths[0]));
    EXPECT_FALSE(store.getInt(paths[1]));
    EXPECT_FALSE(store.getInt(paths[2]));
    EXPECT_TRUE(store.getInt(paths[3]));
    EXPECT_TRUE(store.getInt(paths[4]));
    // Nothing is left below the key, so a second remove reports false.
    EXPECT_FALSE(store.remove("plugins\\vetra\\TablesSettings\\Grad"));
}

TEST_F(ProfileStoreTest, DeletingAValuePathRemovesOnlyThatValue) {
    ProfileStore store(file);
    store.setInt("k/a", 1);
    store.setInt("k/b", 2);
    // A path with a value name removes that one value, not the key "k".
    EXPECT_TRUE(store.remove("k/a"));
    EXPECT_FALSE(store.getInt("k/a"));
    EXPECT_EQ(store.getInt("k/b"), 2);
}

TEST_F(ProfileStoreTest, QuotesAndPercentSignsAreStoredAsGiven) {
    ProfileStore store(file);
    // Quotes, a percent sign and comment dashes must come back byte for byte, in the path as well
    // as in the value.
    const std::string odd = "it's 100% ' OR 1=1; --";
    ASSERT_TRUE(store.setString("k'ey/na'me", odd));
    EXPECT_EQ(store.getString("k'ey/na'me"), odd);
    // A prefix that ends in a quote still matches exactly the one path written above.
    ASSERT_EQ(store.list("k'").size(), 1u);
}

TEST_F(ProfileStoreTest, ListIsOrderedAndFilteredByPrefix) {
    ProfileStore store(file);
    store.setInt("b/x", 1);
    store.setString("a\\c/y", "t");
    store.setInt("a/z", 2);
    // Entries come back sorted by path bytes: '/' (0x2F) sorts before '\\' (0x5C), so "a/z" comes
    // before "a\\c/y".
    const auto all = store.list();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].path, "a/z");
    EXPECT_EQ(all[1].path, "a\\c/y");
    EXPECT_EQ(all[2].path, "b/x");
    // The prefix "a\\" matches "a\\c/y" but not "a/z".
    const auto a = store.list("a\\");
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].textValue, "t");
}

// Programs sharing one store (the host window, scripts): each waits for the others' locks, so no
// write is lost and none fails.
TEST_F(ProfileStoreTest, WritersInSeveralProcessesLoseNothing) {
    { ProfileStore create(file); }
    // Three writers with 60 writes each give 3 * 60 = 180 distinct paths, the count checked at the
    // end.
    constexpr int kWriters = 3;
    constexpr int kWrites = 60;
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // Child process: it counts the writes that threw and reports them through its exit status.
        // _exit ends the child without running the parent's inherited exit handlers.
        if (pid == 0) {
            int failed = 0;
            for (int i = 0; i < kWrites; ++i) {
                try {
                    ProfileStore store(file);  // opened anew, as each veltan run does
                    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "w" +
                    // std::string.
                    std::string path(1, 'w');
                    // Builds a path such as "w2/v17", unique to each writer and write, so no write
                    // overwrites another.
                    path.append(std::to_string(w)).append("/v").append(std::to_string(i));
                    store.setInt(path, i);
                } catch (...) {
                    ++failed;
                }
            }
            ::_exit(failed == 0 ? 0 : 1);
        }
        writers.push_back(pid);
    }
    // The parent waits for every child; an abnormal end or a nonzero status fails the test.
    for (pid_t pid : writers) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed";
    }
    ProfileStore store(file);
    // Opened after all writers have ended, the list must hold all 180 values.
    EXPECT_EQ(store.list().size(), static_cast<std::size_t>(kWriters * kWrites));
}

// A store this program may not write (a profile shared read-only, a home on a read-only disk) is
// still read; a write is refused with an exception, not lost. As root the file modes do not bind,
// so the reader then runs as an unprivileged user.
TEST_F(ProfileStoreTest, AStoreThatCannotBeWrittenIsStillRead) {
    const std::filesystem::path home = folder / "home";
    std::filesystem::create_directory(home);
    const std::string store = (home / "profile.sqlite").string();
    {
        ProfileStore writer(store);
        writer.setInt("settings/qtyNumAfterDot", 5);
    }
    // File modes do not restrict root, so under root the child below switches to the ids 65534
    // before opening the store.
    const bool root = ::geteuid() == 0;
    std::filesystem::permissions(folder.path(), std::filesystem::perms(0755));
    std::filesystem::permissions(home, std::filesystem::perms(root ? 0755 : 0555));
    // The store file is made read-only for everyone.
    std::filesystem::permissions(store, std::filesystem::perms(0444));
    const pid_t reader = ::fork();
    ASSERT_GE(reader, 0);
    // Each way the child can fail has its own exit status, and the message after waitpid names
    // each one.
    if (reader == 0) {
        if (root &&
            (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0))
            ::_exit(10);
        try {
            ProfileStore readOnly(store);
            // The store must report itself read-only and still return the value 5 written before
            // the modes changed.
            if (!readOnly.readOnly() || readOnly.getInt("settings/qtyNumAfterDot") != 5)
                ::_exit(11);
            try {
                // This write must throw SqlException. Any other exception escapes to the outer
                // catch and exits with 13.
                readOnly.setInt("settings/qtyNumAfterDot", 6);
                ::_exit(12);  // a write that seemed to succeed
            } catch (const vetra::DataBase::SqlException&) {
            }
        } catch (...) {
            ::_exit(13);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(reader, &status, 0);
    // Write access to home is restored before any ASSERT, so a failing assert that returns early
    // still leaves home writable.
    std::filesystem::permissions(home, std::filesystem::perms(0755));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: cannot drop privileges, 11: not read, 12: write "
                                         "not refused, 13: not opened";
}

}  // namespace
}  // namespace veltan
