#include "record_table.h"

#include "vetra/calc/result_format.h"

namespace vetra::presentation {

std::string numberedHeader(const std::string& format, int n) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == 'd') {
                out += std::to_string(n);
                ++i;
                continue;
            }
            if (format[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

Cell channelCell(int32_t channel, Medium medium) {
    // The window shows channel + 1 whatever it is, so an entry without a channel (-1) shows 0 under
    // the separator row that sets it apart; the report has no separators and writes "---".
    if (medium == Medium::Report && channel < 0)
        return Cell::of(kAbsentText);
    return Cell::of(integerText(channel + 1));
}

}  // namespace vetra::presentation
