/*
 * Parses the --channel value "N=detector" into a 0-based channel and a detector combo-box item, or
 * into a message that quotes the text it rejected.
 */
#include "channel_option.h"

#include <limits>

#include "vetra/platform/numbers.h"
#include "vetra/sources/chromatogram.h"

namespace veltan::cli {

std::variant<ChannelOption, std::string> parseChannelOption(std::string_view text) {
    const auto eq = text.find('=');
    const auto number = vetra::number::parseInt(text.substr(0, eq));
    const vetra::Detector detector = eq == std::string_view::npos
                                         ? vetra::Detector::NotSet
                                         : vetra::parseDetector(text.substr(eq + 1));
    // Text without '=' leaves the detector NotSet, so a missing '=' and a bad number both get this
    // message.
    if (!number || detector == vetra::Detector::NotSet)
        return "--channel wants N=ДТП or N=ПИД, not " + std::string(text);
    // A peak's channel is a 32-bit number from 0; the operator counts from 1.
    if (*number < 1 || *number > std::numeric_limits<int32_t>::max()) {
        return "--channel " + std::string(text) + ": channels are numbered from 1 to " +
               std::to_string(std::numeric_limits<int32_t>::max());
    }
    // E.g. "3=ПИД" gives channel 2 and detector 1; once NotSet is excluded, every detector other
    // than Tcd maps to 1.
    return ChannelOption{static_cast<int32_t>(*number - 1),
                         detector == vetra::Detector::Tcd ? 0 : 1};
}

}  // namespace veltan::cli
