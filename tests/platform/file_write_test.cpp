// Whole-file writes: the name always holds the old complete file or the new one, failures name
// the file and the reason, and temporary files of killed writers do not pile up.
#include "vetra/platform/file_write.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "temp_folder.h"

namespace vetra::files {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;

// Temporary files of `name` in `folder`.
std::vector<std::string> temporaries(const fs::path& folder, const std::string& name) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string n = entry.path().filename().string();
        // rfind from position 0 is a prefix test: ".out.txt.1234.aB3xYz" counts for "out.txt",
        // while ".Other.csv.…" does not count for "CompsTable.csv".
        if (n.rfind("." + name + ".", 0) == 0)
            found.push_back(n);
    }
    return found;
}

class FileWriteTest : public ::testing::Test {
protected:
    testing::TempFolder folder{"file-write"};
};

TEST_F(FileWriteTest, WritesReplacesOrKeepsAndLeavesNoTemporaryFile) {
    struct Case {
        const char* name;
        const char* before;  // nullptr: no file yet
        Replace replace;
        const char* after;
    } cases[] = {
        {"a new file", nullptr, Replace::Always, "new"},
        {"an old file replaced", "old", Replace::Always, "new"},
        {"a missing file created", nullptr, Replace::IfMissing, "new"},
        {"an existing file kept", "old", Replace::IfMissing, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder / "out.txt";
        // Each case starts from its own "before" state, whatever the previous case left.
        fs::remove(file);
        if (c.before)
            std::ofstream(file) << c.before;
        // An empty string means success; with IfMissing, keeping an existing file also counts as
        // success.
        EXPECT_EQ(writeAtomically(file, "new", 0640, c.replace), "");
        EXPECT_EQ(readBytes(file), c.after);
        EXPECT_TRUE(temporaries(folder.path(), "out.txt").empty());
    }
    // The permission bits asked for, whatever the temporary file was created with.
    ASSERT_EQ(writeAtomically(folder / "out.txt", "new", 0640), "");
    // Masking with perms::all drops the file-type bits, leaving 0640: owner read and write, group
    // read.
    EXPECT_EQ(fs::status(folder / "out.txt").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(FileWriteTest, ALinkIsWrittenWhereItPointsAndStays) {
    std::ofstream(folder / "real.txt") << "old";
    fs::create_symlink(folder / "real.txt", folder / "link.txt");
    // The write goes through the link to its target, and the link itself must stay a link rather
    // than be replaced by a regular file.
    EXPECT_EQ(writeAtomically(folder / "link.txt", "new"), "");
    EXPECT_TRUE(fs::is_symlink(folder / "link.txt"));
    EXPECT_EQ(readBytes(folder / "real.txt"), "new");
}

TEST_F(FileWriteTest, AFailureNamesTheFileAndTheReasonAndKeepsTheOldFile) {
    fs::create_directory(folder / "dir");
    struct Case {
        const char* name;
        fs::path file;
        const char* reason;
    } cases[] = {
        {"a missing folder", folder / "nowhere" / "out.txt", "No such file or directory"},
        {"a folder in the way", folder / "dir", "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each error must carry the path and the system's text for the failure.
        const std::string error = writeAtomically(c.file, "new");
        EXPECT_NE(error.find(c.file.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // The failed write must not disturb the directory that stood in the way, nor leave a temporary
    // file beside it.
    EXPECT_TRUE(fs::is_directory(folder / "dir"));
    EXPECT_TRUE(temporaries(folder.path(), "dir").empty());
}

TEST_F(FileWriteTest, ANonRegularFileIsWrittenDirectly) {
    // /dev/null cannot be replaced by a file, and must not be.
    EXPECT_EQ(writeAtomically("/dev/null", "bytes"), "");
    struct stat info {};
    ASSERT_EQ(::stat("/dev/null", &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST_F(FileWriteTest, TemporariesOfGoneWritersAreRemovedOnTheNextWrite) {
    const fs::path file = folder / "CompsTable.csv";
    // The child exits at once and is reaped, so its pid names a process that has ended.
    pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string ofGone = ".CompsTable.csv." + std::to_string(gone) + ".aB3xYz";
    // The test's parent is still running, so a temporary file carrying its pid must be left alone.
    const std::string ofLive = ".CompsTable.csv." + std::to_string(::getppid()) + ".Qw12er";
    const std::string oldFresh = ".CompsTable.csv.Zz9yY8";
    // Names without a pid are judged by age instead: the one backdated two hours below is removed,
    // and the fresh one is kept.
    const std::string oldAged = ".CompsTable.csv.Aa1bB2";
    const std::string other = ".Other.csv." + std::to_string(gone) + ".aB3xYz";
    for (const std::string& n : {ofGone, ofLive, oldFresh, oldAged, other})
        std::ofstream(folder / n) << "half";
    fs::last_write_time(folder / oldAged, fs::file_time_type::clock::now() - std::chrono::hours(2));

    EXPECT_EQ(writeAtomically(file, "table"), "");
    EXPECT_FALSE(fs::exists(folder / ofGone));
    EXPECT_FALSE(fs::exists(folder / oldAged));
    EXPECT_TRUE(fs::exists(folder / ofLive));    // its writer may still be at work
    EXPECT_TRUE(fs::exists(folder / oldFresh));  // an earlier version may still be at work
    EXPECT_TRUE(fs::exists(folder / other));     // not of this name
}

// Content that shows whether it is whole: a header with its length, then a pattern.
std::string content(int generation, std::size_t size) {
    std::string header =
        "gen " + std::to_string(generation) + " size " + std::to_string(size) + "\n";
    std::string body(size, static_cast<char>('a' + generation % 26));
    return header + body;
}

bool whole(const std::string& text) {
    std::istringstream in(text);
    std::string gen, sizeWord;
    int generation = 0;
    std::size_t size = 0;
    if (!(in >> gen >> generation >> sizeWord >> size))
        return false;
    // A file is whole only if its length matches its header and its body is a single letter; a
    // cut-off file fails the length check, and a mix of two generations fails the letter check.
    const std::size_t start = text.find('\n') + 1;
    return text.size() == start + size &&
           text.find_first_not_of(static_cast<char>('a' + generation % 26), start) ==
               std::string::npos;
}

TEST_F(FileWriteTest, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
    const fs::path file = folder / "results.json";
    // A complete 1 MiB file exists before any writer is killed, so every read in the loop has an
    // earlier whole file to fall back on.
    ASSERT_EQ(writeAtomically(file, content(0, 1 << 20)), "");
    // The fixed seed makes the kill delays the same on every run.
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    for (int kill = 0; kill < 40; ++kill) {
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // Each generation is one byte longer and uses another letter, so any mix of two writes
            // fails whole().
            for (int generation = 1;; ++generation)
                writeAtomically(file, content(generation, (1 << 20) + generation));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        // However far the killed writer got, the name must hold a complete file.
        ASSERT_TRUE(whole(readBytes(file))) << "after kill " << kill;
    }
    // The next write clears what the killed writers left.
    ASSERT_EQ(writeAtomically(file, content(99, 10)), "");
    EXPECT_TRUE(temporaries(folder.path(), "results.json").empty());
}

}  // namespace
}  // namespace vetra::files
