// "Main/OpenAssayFile": a chromatogram file in a host window of its own with its passport and
// channels (numbered from 1), or a message box with the load code when it cannot be read.
#include "veltan/windows/assay_file_window.h"

#include <gtest/gtest.h>

#include <string>

#include "scripted_host.h"
#include "stg_bytes.h"
#include "veltan/windows/window_dump.h"
#include "vetra/platform/text.h"

namespace vetra::testing {
namespace {

using veltan::windows::quotedText;

// True when part occurs anywhere in text; the checks below look for single lines of the dump
// without depending on where they appear.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Builds the end of one passport row as the dump prints it: title and value each quoted by
// quotedText, joined by " | " and closed by a newline, so a match also pins where the value ends.
std::string passportRow(const std::string& title, const std::string& value) {
    return ": " + quotedText(title) + " | " + quotedText(value) + "\n";
}

// The plug-in's call: wparam 0, lparam the path in UTF-16.
std::function<void()> openThroughTheBus(ScriptedHost& h, const std::filesystem::path& file) {
    // The UTF-16 path is captured by value, so the pointer passed as lparam stays valid for as
    // long as the lambda runs inside h.run; h is captured by reference and must outlive the
    // lambda.
    return [&h, path = text::toUtf16(file.string())] {
        h.host().bus().callCommand("Main/OpenAssayFile", 0,
                                   reinterpret_cast<intptr_t>(path.c_str()));
    };
}

TEST(AssayFileWindow, ShowsADemoChromatogramsPassportAndChannels) {
    ScriptedHost h;
    // The expected passport and channel values are read from the same file with CVeltanFile4, so
    // the test follows whatever the demo chromatogram holds; the load has to succeed first.
    const std::filesystem::path file = h.chromatogram(4);
    CVeltanFile4 stg;
    ASSERT_EQ(stg.LoadFile(file.string()), kFileOk);
    const SessionRun r = h.run("dump Хроматограмма — run4.stg\n", openThroughTheBus(h, file));
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(h.windows().fileWindows().size(), 1u);
    EXPECT_TRUE(contains(r.out, "window \"Хроматограмма — run4.stg\" [9200]")) << r.out;
    EXPECT_TRUE(contains(r.out, passportRow("Файл", file.string()))) << r.out;
    EXPECT_TRUE(contains(r.out, passportRow("Проба", stg.passport.sample))) << r.out;
    // The graduation flag is shown as "да" or "нет".
    EXPECT_TRUE(
        contains(r.out, passportRow("Градуировка", stg.passport.graduation ? "да" : "нет")));
    EXPECT_TRUE(
        contains(r.out, "columns: \"Канал\" | \"Точек\" | \"Начало\" | \"Шаг\" | \"Пиков\"\n"));
    // Rows count from 1 and each channel shows its number plus one, so a channel stored as 0
    // appears as "1"; only the number and point count are checked, and the line ends at the next
    // separator.
    int row = 1;
    for (const FileChannel& ch : stg.channels) {
        const std::string line = "row " + std::to_string(row++) + ": " +
                                 quotedText(std::to_string(ch.number + 1)) + " | " +
                                 quotedText(std::to_string(ch.samples.size())) + " | ";
        EXPECT_TRUE(contains(r.out, line)) << line << r.out;
    }
    EXPECT_FALSE(contains(r.out, "message box")) << r.out;
}

TEST(AssayFileWindow, NumbersChannelsAndColumnsFromOneAndShowsTheExtras) {
    ScriptedHost h;
    StgContent content;
    content.passport.sample = "Проба с колонкой";
    ColumnInfo column;
    // Channel 0 in the file appears as "Колонка канала 1"; only the start of the column's value is
    // matched.
    column.channel = 0;
    column.name = "HP-PLOT Q";
    content.passport.columns.push_back(column);
    content.passport.extras.push_back({"operator", "Оператор", "Петров"});
    // An extra with an empty title is shown under its element name, "room".
    content.passport.extras.push_back({"room", "", "12"});
    // Channel 0 starts at 0.0 with step 0.25, three samples and no peaks; channel 3 starts at 1.5
    // with step 0.5, two samples and one default peak, giving rows "1" 3 0 0.25 0 and "4" 2 1.5
    // 0.5 1.
    content.channels.push_back({0, 0.0, 0.25, {1, 2, 3}, {}});
    content.channels.push_back({3, 1.5, 0.5, {4, 5}, {FilePeak{}}});
    const std::filesystem::path file = h.scratch() / "columns.stg";
    writeStgFile(file, content);

    const SessionRun r = h.run("dump Хроматограмма — columns.stg\n", openThroughTheBus(h, file));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.out, "\"Колонка канала 1\" | \"HP-PLOT Q; марка ")) << r.out;
    EXPECT_TRUE(contains(r.out, passportRow("Оператор", "Петров"))) << r.out;
    EXPECT_TRUE(contains(r.out, passportRow("room", "12"))) << "no title: the element's name";
    EXPECT_TRUE(contains(r.out, "row 1: \"1\" | \"3\" | \"0\" | \"0.25\" | \"0\"\n")) << r.out;
    EXPECT_TRUE(contains(r.out, "row 2: \"4\" | \"2\" | \"1.5\" | \"0.5\" | \"1\"\n")) << r.out;
}

// Each case writes a damaged file, or none, and the whole output must be one message box naming
// the path, the load code and CVeltanFile4::describe's text for it, answered ok, with no file
// window left.
TEST(AssayFileWindow, AFileThatCannotBeReadGivesItsLoadCode) {
    struct Case {
        const char* name;
        std::string bytes;  // none: the file is missing
        int32_t code;
    };
    // The same XML part follows each crafted header, so the cases differ only in their header
    // bytes.
    const std::string xml = stgXml("", "");
    const Case cases[] = {
        {"missing", "", kFileCannotOpen},
        {"shorter than a header", "STG", kFileShortHeader},
        {"not a chromatogram file", stgHeader(16, 1, "PNG") + xml, kFileBadMagic},
        {"a newer version", stgHeader(16, 2) + xml, kFileBadVersion},
        {"a channel header cut short", stgHeader(40) + std::string(8, '\0'), kFileShortChunkHeader},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedHost h;
        const std::filesystem::path file = h.scratch() / "damaged.stg";
        // Empty bytes mean no file is written, which gives the "missing" case.
        if (!c.bytes.empty())
            writeBytes(file, c.bytes);
        // The script only answers the box; the session still ends with status 0 because the
        // unreadable file is reported, not treated as a failed run.
        const SessionRun r = h.run("answer ok\n", openThroughTheBus(h, file));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_TRUE(h.windows().fileWindows().empty());
        const std::string box =
            "message box \"Хроматограмма\": " +
            quotedText("Файл " + file.string() + " не удалось прочитать: код " +
                       std::to_string(c.code) + " — " + CVeltanFile4::describe(c.code)) +
            " (ok)\n";
        EXPECT_EQ(r.out, box);
    }
}

// Clicking control 2 in the file window closes it; the host's file window list empties and the
// later dump no longer mentions the file.
TEST(AssayFileWindow, ClosedWindowsGo) {
    ScriptedHost h;
    const SessionRun r = h.run("window Хроматограмма — run2.stg\nclick 2\ndump\n",
                               openThroughTheBus(h, h.chromatogram(2)));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(h.windows().fileWindows().empty());
    EXPECT_FALSE(contains(r.out, "run2.stg")) << r.out;
}

// The first click 1 with the path field empty is refused with a box answered ok and the dialog
// stays; field 1001 then gets the path and the second click 1 opens the file window.
TEST(AssayFileWindow, TheHostsMenuOpensAFileByItsPath) {
    ScriptedHost h;
    const std::string path = h.chromatogram(5).string();
    const SessionRun r = h.run(
        "menu Файл/Открыть хроматограмму...\nclick 1\nanswer ok\n"
        "replace 1001 " +
        path + "\nclick 1\ndump Хроматограмма — run5.stg\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.out,
                         "message box \"Открыть хроматограмму\": \"Укажите файл "
                         "хроматограммы.\" (ok)\n"))
        << "an empty path is refused and the dialog stays";
    EXPECT_TRUE(contains(r.out, passportRow("Файл", path))) << r.out;
}

}  // namespace
}  // namespace vetra::testing
