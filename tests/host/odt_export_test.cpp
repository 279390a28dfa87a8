// The host's report export: each failure code with the fixture that causes it, new reports that
// never replace older ones, the package layout ODF asks for, the template path a plug-in names,
// and "Export/ExportToOdt" as a plug-in calls it.
#include "veltan/odt_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "in_process_host.h"
#include "temp_folder.h"
#include "veltan/host_api.h"
#include "veltan/odt_package.h"
#include "veltan/template_install.h"

namespace veltan {
namespace {

namespace fs = std::filesystem;
using vetra::testing::readBytes;
using vetra::testing::TempFolder;
using vetra::testing::writeBytes;

// The same fixed time goes to template packing and to export, so report names and package entries
// do not depend on the clock.
constexpr int64_t kNow = 1765198800;  // 2025-12-08 13:00 UTC, 16:00 in Moscow

// A minimal `content.xml` with one paragraph holding the `${NumDevice}` placeholder. Export fills
// it from the report element of that name, which gives "Прибор № 17" with the fixture data.
const std::string kContent =
    R"(<?xml version="1.0" encoding="UTF-8"?><office:document-content)"
    R"( xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
    R"( xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:text>)"
    R"(<text:p>Прибор № ${NumDevice}</text:p></office:text></office:body></office:document-content>)";

// Report data with a root that holds `DateCreated` and `NumDevice`. The reports folder is created
// in `SetUp`, so cases that need it missing or replaced pass another output path.
class OdtExportTest : public ::testing::Test {
public:
    void SetUp() override {
        data.load_string(
            "<root><DateCreated>08.12.2025, 16:00</DateCreated>"
            "<NumDevice>17</NumDevice></root>");
        fs::create_directories(reports);
    }

    // A template of these entries.
    fs::path writeTemplate(const std::vector<PackageEntry>& entries) {
        // Every call writes to the same `template.odt`, so a later template in a test replaces an
        // earlier one.
        const fs::path file = folder / "template.odt";
        writeBytes(file, *packPackage(entries, kNow));
        return file;
    }
    // A valid template with `mimetype` first, followed by content and styles.
    fs::path goodTemplate() {
        return writeTemplate({{"mimetype", "application/vnd.oasis.opendocument.text"},
                              {"content.xml", kContent},
                              {"styles.xml", "<office:document-styles/>"}});
    }
    // Names are sorted so comparisons do not depend on the order the directory lists them in.
    std::vector<fs::path> reportFiles() const {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(reports))
            files.push_back(e.path().filename());
        std::sort(files.begin(), files.end());
        return files;
    }

    TempFolder folder{"odt-export"};
    fs::path reports = folder / "reports";
    pugi::xml_document data;
};

// Each case builds its template, root and output through lambdas on the fixture, so files a case
// needs are written only when that case runs. Every failure must return its code, leave `written`
// empty and put nothing in the reports folder.
TEST_F(OdtExportTest, EachFailureHasItsCodeAndLeavesNoFileBehind) {
    struct Case {
        const char* fixture;
        std::function<fs::path(OdtExportTest&)> templateFile;
        std::function<pugi::xml_node(OdtExportTest&)> root;
        std::function<fs::path(OdtExportTest&)> output;
        int code;
    };
    auto good = [](OdtExportTest& t) { return t.goodTemplate(); };
    auto root = [](OdtExportTest& t) { return t.data.child("root"); };
    auto intoReports = [](OdtExportTest& t) { return t.reports; };
    // A folder given as the template counts as a missing template, and a non-root element of the
    // data counts as unusable data.
    const Case cases[] = {
        {"no template file", [](OdtExportTest& t) { return t.folder / "missing.odt"; }, root,
         intoReports, kOdtTemplateMissing},
        {"the template is a folder", [](OdtExportTest& t) { return t.folder.path(); }, root,
         intoReports, kOdtTemplateMissing},
        {"the reports folder is a file", good, root,
         [](OdtExportTest& t) {
             writeBytes(t.folder / "not-a-folder", "x");
             return t.folder / "not-a-folder";
         },
         kOdtTemporaryFile},
        {"the reports folder is gone", good, root,
         [](OdtExportTest& t) { return t.folder / "gone" / "reports"; }, kOdtTemporaryFile},
        {"a template that is no zip",
         [](OdtExportTest& t) {
             writeBytes(t.folder / "text.odt", "Это не ODT.\n");
             return t.folder / "text.odt";
         },
         root, intoReports, kOdtTemplateNotZip},
        {"a zip without content.xml",
         [](OdtExportTest& t) {
             return t.writeTemplate({{"mimetype", "application/vnd.oasis.opendocument.text"},
                                     {"styles.xml", "<office:document-styles/>"}});
         },
         root, intoReports, kOdtTemplateNoContent},
        {"content.xml that is not XML",
         [](OdtExportTest& t) {
             return t.writeTemplate({{"mimetype", "application/vnd.oasis.opendocument.text"},
                                     {"content.xml", "<office:document-content><text:p>"}});
         },
         root, intoReports, kOdtContentNotXml},
        {"no report data", good, [](OdtExportTest&) { return pugi::xml_node(); }, intoReports,
         kOdtDataUnusable},
        {"data that are not a report's root", good,
         [](OdtExportTest& t) { return t.data.child("root").child("NumDevice"); }, intoReports,
         kOdtDataUnusable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const fs::path templateFile = c.templateFile(*this);
        const fs::path output = c.output(*this);
        fs::path written;
        // The arguments are the report root, the template file, the output folder, the time and
        // where to store the written path.
        EXPECT_EQ(exportOdtReport(c.root(*this), templateFile, output, kNow, &written), c.code);
        EXPECT_TRUE(written.empty());
        EXPECT_TRUE(reportFiles().empty());
    }
}

// The first and third runs have the same device and second, so the third gets "_2". The run in
// between changes the device and gets its own name. The first file's bytes are compared at the end
// to show it was not rewritten.
TEST_F(OdtExportTest, ANewReportNeverReplacesAnOlderOne) {
    const fs::path templateFile = goodTemplate();
    fs::path first, second, third;
    ASSERT_EQ(exportOdtReport(data.child("root"), templateFile, reports, kNow, &first),
              kOdtWritten);
    const std::string firstBytes = readBytes(first);
    data.child("root").child("NumDevice").text().set("18");
    ASSERT_EQ(exportOdtReport(data.child("root"), templateFile, reports, kNow, &second),
              kOdtWritten);
    data.child("root").child("NumDevice").text().set("17");
    ASSERT_EQ(exportOdtReport(data.child("root"), templateFile, reports, kNow, &third),
              kOdtWritten);
    // Local time of the report in the name; the same device and second get "_2".
    EXPECT_EQ(reportFiles(), (std::vector<fs::path>{"Отчет_17_2025-12-08_16-00-00.odt",
                                                    "Отчет_17_2025-12-08_16-00-00_2.odt",
                                                    "Отчет_18_2025-12-08_16-00-00.odt"}));
    EXPECT_EQ(first.filename(), "Отчет_17_2025-12-08_16-00-00.odt");
    EXPECT_EQ(third.filename(), "Отчет_17_2025-12-08_16-00-00_2.odt");
    EXPECT_EQ(readBytes(first), firstBytes);
}

// From the cases: Latin letters, digits and '-' stay in the name, while dots, slashes, Cyrillic
// letters and '№' are dropped. An empty device leaves out that part along with its underscore.
TEST_F(OdtExportTest, TheDeviceNumberCannotLeadTheReportElsewhere) {
    const fs::path templateFile = goodTemplate();
    struct Case {
        const char* device;
        const char* name;
    };
    for (const Case& c : {Case{"../../etc/x", "Отчет_etcx_2025-12-08_16-00-00.odt"},
                          Case{"", "Отчет_2025-12-08_16-00-00.odt"},
                          Case{"К-7/№12", "Отчет_-712_2025-12-08_16-00-00.odt"}}) {
        data.child("root").child("NumDevice").text().set(c.device);
        fs::path written;
        ASSERT_EQ(exportOdtReport(data.child("root"), templateFile, reports, kNow, &written),
                  kOdtWritten);
        EXPECT_EQ(written, reports / c.name);
    }
}

TEST_F(OdtExportTest, TheDocumentIsAnOdfPackageWithTheFilledContent) {
    fs::path written;
    ASSERT_EQ(exportOdtReport(data.child("root"), goodTemplate(), reports, kNow, &written),
              kOdtWritten);
    const std::string bytes = readBytes(written);
    // The first local file header: method 0 (stored) at offset 8, the name at 30, the bytes of
    // the media type right after it, with no extra field (its length at 28).
    ASSERT_GT(bytes.size(), 38u + 39u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("PK\3\4", 4));
    EXPECT_EQ(bytes[8], 0);
    EXPECT_EQ(bytes[9], 0);
    EXPECT_EQ(bytes[28], 0);
    EXPECT_EQ(bytes.substr(30, 8), "mimetype");
    EXPECT_EQ(bytes.substr(38, 39), "application/vnd.oasis.opendocument.text");

    // Entries come back in template order (mimetype, content, styles). Styles are copied unchanged
    // and content has the placeholder filled.
    const auto entries = readPackage(written);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_EQ((*entries)[2].bytes, "<office:document-styles/>");
    EXPECT_NE((*entries)[1].bytes.find("<text:p>Прибор № 17</text:p>"), std::string::npos);
}

// Both separators are accepted. Empty names, absolute paths and names that climb out of the folder
// resolve to an empty path.
TEST(OdtTemplatePath, StaysInsideTheTemplatesFolder) {
    const fs::path folder = "/home/lab/templates";
    struct Case {
        const char* name;
        fs::path resolved;
    };
    const Case cases[] = {
        {"vetra\\Template_vetra.odt", folder / "vetra" / "Template_vetra.odt"},
        {"vetra/Template_vetra.odt", folder / "vetra" / "Template_vetra.odt"},
        {"Шаблон.odt", folder / "Шаблон.odt"},
        {"", {}},
        {"/etc/passwd", {}},
        {"..\\..\\profile.sqlite", {}},
        {"vetra/../../x.odt", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolveTemplate(folder, c.name), c.resolved) << c.name;
}

// The command as the plug-in calls it: the root element's node record and the request.
TEST(ExportCommand, WritesANewReportIntoTheHostsReportsFolder) {
    vetra::testing::InProcessHost process;
    Host& host = process.host();
    std::vector<fs::path> told;
    // Records every file the host reports as written, to count successes.
    host.reportWritten = [&](const fs::path& file) { told.push_back(file); };
    pugi::xml_document data;
    data.load_string(
        "<root><DateCreated>08.12.2025, 16:00</DateCreated><NumDevice>3</NumDevice>"
        "</root>");
    // Passes the root element's node record as the first argument and the request as the second.
    auto call = [&](const char16_t* templatePath) {
        OdtExportRequest request{0, 1, templatePath};
        return host.bus().callCommand(
            "Export/ExportToOdt", reinterpret_cast<uintptr_t>(data.child("root").internal_object()),
            reinterpret_cast<intptr_t>(&request));
    };

    // The shipped template was installed when the host started.
    ASSERT_TRUE(fs::is_regular_file(host.templatesFolder() / "vetra" / "Template_vetra.odt"));
    EXPECT_EQ(call(u"vetra\\Template_vetra.odt"), kOdtWritten);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].parent_path(), host.reportsFolder());
    EXPECT_TRUE(fs::is_regular_file(told[0]));

    // A template that does not exist, a name that climbs out of the templates folder and a call
    // with both arguments null all give the missing-template code, and none of them calls
    // `reportWritten`.
    EXPECT_EQ(call(u"vetra\\Нет_такого.odt"), kOdtTemplateMissing);
    EXPECT_EQ(call(u"..\\profile.sqlite"), kOdtTemplateMissing);
    EXPECT_EQ(host.bus().callCommand("Export/ExportToOdt", 0, 0), kOdtTemplateMissing);
    EXPECT_EQ(told.size(), 1u);
}

// An existing file at the template's place is kept as it is. Once removed, installing copies the
// shipped template back.
TEST(TemplateInstall, AnEditedTemplateIsNeverReplaced) {
    TempFolder folder("template-install");
    const fs::path mine = folder / "vetra" / "Template_vetra.odt";
    fs::create_directories(mine.parent_path());
    writeBytes(mine, "the lab's own template");
    installDefaultTemplates(folder.path());
    EXPECT_EQ(readBytes(mine), "the lab's own template");

    fs::remove(mine);
    installDefaultTemplates(folder.path());
    EXPECT_EQ(readBytes(mine),
              readBytes(shippedTemplatesFolder() / "vetra" / "Template_vetra.odt"));
}

}  // namespace
}  // namespace veltan
