// The fill language of report templates, one rule per case: a small content.xml and report data
// in, the filled content out (written without formatting, as the document gets it).
#include "veltan/odt_fill.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace veltan {
namespace {

// Binds the office, text and table prefixes that every test body uses, so the body wrapped in
// office:text parses as namespaced content like a document's content.xml.
constexpr const char* kNamespaces =
    R"( xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
    R"( xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0")"
    R"( xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0")";

// Wraps the body in an office:text element, loads the report data, fills the content in place
// against the data's root element, and returns only the wrapper's children. Parse failures are
// EXPECTs, not ASSERTs, so a broken case still runs and then also fails on the comparison.
std::string fill(const std::string& body, const std::string& data) {
    pugi::xml_document content;
    const std::string text =
        std::string("<office:text") + kNamespaces + ">" + body + "</office:text>";
    // pugixml drops whitespace-only text by default; parse_ws_pcdata keeps it, so blanks between
    // template elements reach the fill as they would from a real document.
    EXPECT_TRUE(content.load_string(text.c_str(), pugi::parse_default | pugi::parse_ws_pcdata));
    pugi::xml_document report;
    EXPECT_TRUE(report.load_string(data.c_str()));
    // If the data has no root element, child("root") yields an empty node rather than failing.
    fillOdtContent(content, report.child("root"));
    std::ostringstream out;
    // first_child() is the office:text wrapper; printing its children one by one leaves the
    // wrapper's tags out. format_raw with an empty indent adds no newlines, so the output compares
    // byte for byte with the expected strings.
    for (pugi::xml_node child : content.first_child().children())
        child.print(out, "", pugi::format_raw);
    return out.str();
}

// A table of three rows of two cells: a header row and a row of fields.
std::string table(const std::string& name, const std::string& header, const std::string& fields) {
    // Builds two table-column elements, one header row inside table-header-rows and one data row.
    // The column count is fixed at two, which is why the numbered-column cases spell out their
    // expected tables by hand.
    return R"(<table:table table:name=")" + name +
           R"("><table:table-column/><table:table-column/><table:table-header-rows><table:table-row>)" +
           header + R"(</table:table-row></table:table-header-rows><table:table-row>)" + fields +
           "</table:table-row></table:table>";
}
// One cell holding one paragraph; cells are concatenated to make a row's contents.
std::string cell(const std::string& text) {
    return "<table:table-cell><text:p>" + text + "</text:p></table:table-cell>";
}

// rule both describes the case and becomes its test name; filled is the exact raw output expected
// from fill.
struct FillCase {
    const char* rule;
    std::string body;
    std::string data;
    std::string filled;
};

class FillLanguage : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillLanguage, FillsAsDocumented) {
    EXPECT_EQ(fill(GetParam().body, GetParam().data), GetParam().filled);
}

// Two row elements under table2: the table named rows_table2 repeats its field row once for each
// of them.
const std::string kLists =
    "<root><table2><row><NameChrm>Град 1</NameChrm><NumChrm>Град - 1</NumChrm></row>"
    "<row><NameChrm>Град 2</NameChrm><NumChrm>Град - 2</NumChrm></row></table2></root>";
// Each row carries K1 to K3; the numbered-column case turns the single K column into three, so its
// expected table has four table-column elements instead of two.
const std::string kCoefficients =
    "<root><table5><row><NameComp>Метан</NameComp><K1>0,1</K1><K2>0,2</K2><K3>0,3</K3></row>"
    "<row><NameComp>Этан</NameComp><K1>1,1</K1><K2>1,2</K2><K3>1,3</K3></row></table5></root>";

// Worked cases: "08.12.25  11:00   x" keeps one plain blank of each run and writes the rest as
// text:s, two blanks giving one empty text:s and three giving text:c="2"; two GradBalloon elements
// duplicate the paragraph while the single Docs is repeated in both copies; with no rows the
// numbered column and one table-column vanish, leaving one of each.
INSTANTIATE_TEST_SUITE_P(
    Rules, FillLanguage,
    ::testing::Values(
        FillCase{"field", "<text:p>Прибор: ${Device}, № ${NumDevice}</text:p>",
                 "<root><Device>Газовый хроматограф \"Veltan K-7\"</Device>"
                 "<NumDevice>17</NumDevice></root>",
                 "<text:p>Прибор: Газовый хроматограф \"Veltan K-7\", № 17</text:p>"},
        FillCase{"placeholder field",
                 "<text:p>Дата: <text:placeholder "
                 "text:placeholder-type=\"text\">&lt;DateCreated&gt;</text:placeholder>.</text:p>",
                 "<root><DateCreated>08.12.2025, 16:00</DateCreated></root>",
                 "<text:p>Дата: 08.12.2025, 16:00.</text:p>"},
        FillCase{"field inside a span", "<text:p><text:span>${Docs}</text:span>!</text:p>",
                 "<root><Docs>ГОСТ</Docs></root>", "<text:p><text:span>ГОСТ</text:span>!</text:p>"},
        FillCase{"a missing element gives nothing", "<text:p>[${Nothing}]</text:p>", "<root/>",
                 "<text:p>[]</text:p>"},
        FillCase{"runs of blanks are kept", "<text:p>${DateAn}</text:p>",
                 "<root><DateAn>08.12.25  11:00   x</DateAn></root>",
                 "<text:p>08.12.25 <text:s/>11:00 <text:s text:c=\"2\"/>x</text:p>"},
        FillCase{"a paragraph for each element of a repeated name",
                 "<text:p>Смесь: ${GradBalloon} (${Docs})</text:p>",
                 "<root><Docs>ГОСТ</Docs><GradBalloon>ПГС 1</GradBalloon>"
                 "<GradBalloon>ПГС 2</GradBalloon></root>",
                 "<text:p>Смесь: ПГС 1 (ГОСТ)</text:p><text:p>Смесь: ПГС 2 (ГОСТ)</text:p>"},
        FillCase{"a section stays when its element is there",
                 "<text:section text:name=\"if_table4\"><text:p>Ст.обр.</text:p></text:section>",
                 "<root><table4/></root>",
                 "<text:section text:name=\"if_table4\"><text:p>Ст.обр.</text:p></text:section>"},
        FillCase{
            "a section goes when its element is not",
            "<text:p>a</text:p><text:section text:name=\"if_table4_note\"><text:p>${X}</text:p>"
            "</text:section><text:p>b</text:p>",
            "<root><table3/></root>", "<text:p>a</text:p><text:p>b</text:p>"},
        FillCase{"a section of another name is left alone",
                 "<text:section text:name=\"Раздел1\"><text:p>x</text:p></text:section>", "<root/>",
                 "<text:section text:name=\"Раздел1\"><text:p>x</text:p></text:section>"},
        FillCase{"a row of fields for every row",
                 table("rows_table2", cell("Проба") + cell("Номер"),
                       cell("${NameChrm}") + cell("${NumChrm}")),
                 kLists,
                 table("rows_table2", cell("Проба") + cell("Номер"),
                       cell("Град 1") + cell("Град - 1") + "</table:table-row><table:table-row>" +
                           cell("Град 2") + cell("Град - 2"))},
        FillCase{"a table of rows goes when its element is not",
                 "<text:p>a</text:p>" +
                     table("rows_table9", cell("x"), cell("${NameComp}") + cell("${OK}")),
                 "<root><table2/></root>", "<text:p>a</text:p>"},
        FillCase{
            "an empty table keeps its header",
            table("rows_table2", cell("Проба") + cell("Номер"),
                  cell("${NameChrm}") + cell("${NumChrm}")),
            "<root><table2/></root>",
            R"(<table:table table:name="rows_table2"><table:table-column/><table:table-column/>)"
            R"(<table:table-header-rows><table:table-row>)" +
                cell("Проба") + cell("Номер") +
                "</table:table-row></table:table-header-rows></table:table>"},
        FillCase{"a field of a row falls back to the root",
                 table("rows_table2", cell("x") + cell("y"), cell("${NameChrm}") + cell("${Docs}")),
                 "<root><Docs>ГОСТ</Docs><table2><row><NameChrm>Град 1</NameChrm></row></table2>"
                 "</root>",
                 table("rows_table2", cell("x") + cell("y"), cell("Град 1") + cell("ГОСТ"))},
        FillCase{"a numbered column for each K of the first row",
                 table("rows_table5", cell("Компонент") + cell("K${#}"),
                       cell("${NameComp}") + cell("${K#}")),
                 kCoefficients,
                 R"(<table:table table:name="rows_table5"><table:table-column/>)"
                 R"(<table:table-column/><table:table-column/><table:table-column/>)"
                 R"(<table:table-header-rows><table:table-row>)" +
                     cell("Компонент") + cell("K1") + cell("K2") + cell("K3") +
                     "</table:table-row></table:table-header-rows><table:table-row>" +
                     cell("Метан") + cell("0,1") + cell("0,2") + cell("0,3") +
                     "</table:table-row><table:table-row>" + cell("Этан") + cell("1,1") +
                     cell("1,2") + cell("1,3") + "</table:table-row></table:table>"},
        FillCase{"a numbered column goes when the table has no rows",
                 table("rows_table5", cell("Компонент") + cell("K${#}"),
                       cell("${NameComp}") + cell("${K#}")),
                 "<root><table5/></root>",
                 R"(<table:table table:name="rows_table5"><table:table-column/>)"
                 R"(<table:table-header-rows><table:table-row>)" +
                     cell("Компонент") +
                     "</table:table-row></table:table-header-rows></table:table>"}),
    [](const ::testing::TestParamInfo<FillCase>& info) {
        // Test names may hold only letters, digits and underscores, so every other character
        // becomes '_'; for example "a missing element gives nothing" becomes
        // "a_missing_element_gives_nothing".
        std::string name;
        // The cast to unsigned char keeps isalnum defined for bytes above 127.
        for (const char* c = info.param.rule; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

}  // namespace
}  // namespace veltan
