// The report document of the demo lab day as `veltan calc --report-odt` writes it with the shipped
// template: every value of the report data in its table, row and column; tables the operator
// switched off gone with their headings; and LibreOffice reading the document into a PDF whose
// text holds the same values in the same order.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "demo_data.h"
#include "run_program.h"
#include "temp_folder.h"
#include "veltan/odt_package.h"
#include "veltan/pdf_convert.h"

namespace vetra {
namespace {

namespace fs = std::filesystem;
using testing::runVeltan;

// The text a reader sees in a paragraph or cell: blanks, tabs and line breaks written out.
std::string visibleText(const pugi::xml_node& node) {
    std::string text;
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata) {
            text += child.value();
        } else if (std::string_view(child.name()) == "text:s") {
            text += std::string(child.attribute("text:c").as_uint(1), ' ');
        } else if (std::string_view(child.name()) == "text:tab") {
            text += '\t';
        } else if (std::string_view(child.name()) == "text:line-break") {
            text += '\n';
        } else {
            text += visibleText(child);
        }
    }
    return text;
}

using Rows = std::vector<std::vector<std::string>>;

// The rows of data (not the header) of the document's table bound to `element`.
Rows documentRows(const pugi::xml_document& content, const std::string& element) {
    const std::string name = "rows_" + element;
    const pugi::xml_node table = content.find_node([&](const pugi::xml_node& n) {
        return std::string_view(n.name()) == "table:table" &&
               n.attribute("table:name").value() == name;
    });
    Rows rows;
    for (pugi::xml_node row : table.children("table:table-row")) {
        rows.emplace_back();
        for (pugi::xml_node cell : row.children("table:table-cell"))
            rows.back().push_back(visibleText(cell));
    }
    return rows;
}

// The rows of a table of the report data, each as many cells as the document's row.
Rows dataRows(const pugi::xml_node& root, const std::string& element, const Rows& like) {
    Rows rows;
    for (pugi::xml_node row : root.child(element.c_str()).children("row")) {
        rows.emplace_back();
        for (pugi::xml_node value : row.children())
            rows.back().push_back(value.child_value());
        if (rows.size() <= like.size() && rows.back().size() < like[rows.size() - 1].size())
            rows.back().resize(like[rows.size() - 1].size());
    }
    return rows;
}

std::string squeezeBlanks(const std::string& text) {
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
        if (!blank || (!out.empty() && out.back() != ' '))
            out += blank ? ' ' : c;
    }
    return out;
}

class ReportDocumentTest : public ::testing::Test {
protected:
    void SetUp() override { demoFiles = demo::writeDemo(folder.path() / "demo"); }

    // One `veltan calc` over the demo day with the report data and the document.
    void calculate(const std::vector<std::string>& more = {}) {
        std::vector<std::string> args = {"calc",
                                         "--db",
                                         demoFiles.database.string(),
                                         "--channel",
                                         "1=ДТП",
                                         "--channel",
                                         "2=ПИД",
                                         "--report-xml",
                                         (folder / "report.xml").string(),
                                         "--report-odt",
                                         (folder / "report.odt").string()};
        args.insert(args.end(), more.begin(), more.end());
        const auto result = runVeltan(args, home.path().string());
        ASSERT_EQ(result.status, 0) << result.err;
        ASSERT_TRUE(data.load_file((folder / "report.xml").c_str()));
        const auto entries = veltan::readPackage(folder / "report.odt");
        ASSERT_TRUE(entries);
        for (const auto& entry : *entries) {
            if (entry.name == "content.xml") {
                ASSERT_TRUE(content.load_string(entry.bytes.c_str()));
            }
        }
    }

    std::string documentText() const {
        return visibleText(content.child("office:document-content"));
    }

    testing::TempFolder folder{"report-document"};
    testing::TempFolder home{"report-document-home"};
    demo::DemoFiles demoFiles;
    pugi::xml_document data;
    pugi::xml_document content;
};

const char* const kTables[] = {"table2", "table3", "table4", "table5", "table6",
                               "table7", "table8", "table9", "table10"};

TEST_F(ReportDocumentTest, EveryValueStandsInItsTableRowAndColumn) {
    calculate();
    const pugi::xml_node root = data.child("root");
    for (const char* table : kTables) {
        SCOPED_TRACE(table);
        ASSERT_TRUE(root.child(table));
        const Rows shown = documentRows(content, table);
        EXPECT_FALSE(shown.empty());
        EXPECT_EQ(shown, dataRows(root, table, shown));
    }
    // Three calibrations: three coefficient columns; two analyses: two concentration columns.
    EXPECT_EQ(documentRows(content, "table5").at(0).size(), 3u + 3u + 4u);
    EXPECT_EQ(documentRows(content, "table6").at(0).size(), 3u + 2u + 5u);

    const std::string text = documentText();
    for (const char* header :
         {"DateCreated", "Docs", "Device", "NumDevice", "GradBalloon", "CalcCH4", "ParamGaseType"})
        EXPECT_NE(text.find(root.child(header).child_value()), std::string::npos) << header;
    EXPECT_EQ(text.find("${"), std::string::npos);
}

TEST_F(ReportDocumentTest, TablesSwitchedOffAreGoneWithTheirHeadings) {
    const auto set =
        runVeltan({"settings", "set", "EnChrmStdList=0", "EnPhysChemRes=0"}, home.path().string());
    ASSERT_EQ(set.status, 0) << set.err;
    calculate();
    EXPECT_FALSE(data.child("root").child("table4"));
    EXPECT_TRUE(documentRows(content, "table4").empty());
    EXPECT_TRUE(documentRows(content, "table10").empty());
    EXPECT_FALSE(documentRows(content, "table3").empty());
    const std::string text = documentText();
    EXPECT_EQ(text.find("Хроматограммы стандартного образца"), std::string::npos);
    EXPECT_EQ(text.find("Физико-химические показатели"), std::string::npos);
    EXPECT_NE(text.find("Анализируемые хроматограммы"), std::string::npos);
}

// LibreOffice opens the document and prints it; the PDF's text holds the report's values in
// document order (blanks squeezed, as text from a PDF comes).
TEST_F(ReportDocumentTest, LibreOfficeMakesAPdfWithTheSameValues) {
    if (veltan::findLibreOffice().empty())
        GTEST_SKIP() << "LibreOffice is not installed (scripts/setup installs it)";
    const fs::path pdf = folder / "report.pdf";
    calculate({"--report-pdf", pdf.string()});
    const std::string command = "pdftotext -layout '" + pdf.string() + "' -";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    ASSERT_TRUE(pipe);
    std::string pdfText;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        pdfText.append(buffer, n);
    ASSERT_FALSE(pdfText.empty()) << "pdftotext read nothing from " << pdf;
    pdfText = squeezeBlanks(pdfText);

    std::size_t at = 0;
    for (const char* table : kTables) {
        for (pugi::xml_node row : data.child("root").child(table).children("row")) {
            for (pugi::xml_node value : row.children()) {
                const std::string v = squeezeBlanks(value.child_value());
                const std::size_t found = pdfText.find(v, at);
                ASSERT_NE(found, std::string::npos)
                    << table << " " << value.name() << " \"" << v << "\" after position " << at;
                at = found + v.size();
            }
        }
    }
}

// Without LibreOffice the PDF cannot be made: said plainly, exit status 1, the ODT written all the
// same.
TEST_F(ReportDocumentTest, WithoutLibreOfficeThePdfIsRefusedAndTheOdtStillWritten) {
    setenv("VELTAN_SOFFICE", (folder / "no-soffice").c_str(), 1);
    const fs::path pdf = folder / "report.pdf";
    const auto result = runVeltan(
        {"calc", "--db", demoFiles.database.string(), "--channel", "1=ДТП", "--channel", "2=ПИД",
         "--report-odt", (folder / "report.odt").string(), "--report-pdf", pdf.string()},
        home.path().string());
    unsetenv("VELTAN_SOFFICE");
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("a PDF needs LibreOffice, which is not installed"), std::string::npos)
        << result.err;
    EXPECT_FALSE(fs::exists(pdf));
    EXPECT_TRUE(veltan::readPackage(folder / "report.odt"));
}

}  // namespace
}  // namespace vetra
