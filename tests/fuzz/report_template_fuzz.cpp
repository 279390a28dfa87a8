// Feeds arbitrary bytes as the content.xml of an operator's edited report template and fills it
// with a report holding every kind of element the fill language knows (a repeated header
// element, tables with rows and numbered columns). Whatever the template, the fill must end, must
// not crash and must leave a tree that is written out as well-formed XML again.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "veltan/odt_fill.h"

namespace {

constexpr const char* kReport =
    "<root><DateCreated>08.12.2025, 16:00</DateCreated><Docs>ГОСТ</Docs>"
    "<GradBalloon>ПГС 1</GradBalloon><GradBalloon>ПГС 2</GradBalloon><NumDevice>7</NumDevice>"
    "<table2><row><NameChrm>Град  1</NameChrm><NumChrm>Град - 1</NumChrm></row></table2>"
    "<table5><row><num>1</num><K1>0,1</K1><K2>0,2</K2><K3>0,3</K3></row>"
    "<row><num>2</num><K1>1,1</K1><K2>1,2</K2></row></table5></root>";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static pugi::xml_document report;
    if (!report.first_child())
        report.load_string(kReport);
    pugi::xml_document content;
    if (!content.load_buffer(data, size, pugi::parse_default | pugi::parse_ws_pcdata))
        return 0;
    veltan::fillOdtContent(content, report.child("root"));
    std::ostringstream out;
    content.save(out, "", pugi::format_raw);
    pugi::xml_document again;
    if (!again.load_string(out.str().c_str()))
        __builtin_trap();
    return 0;
}
