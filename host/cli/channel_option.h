// The value of `veltan calc --channel`: "N=ДТП" or "N=ПИД" (also TCD and FID, in any case), N the
// channel as the operator counts it, from 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace veltan::cli {

struct ChannelOption {
    int32_t channel = 0;  // 0-based, as stored in the peaks
    int32_t detector =
        0;  // the detector combo box's item: 0 thermal conductivity, 1 flame ionisation
};

// The assignment, or the message that says what is wrong with the text.
std::variant<ChannelOption, std::string> parseChannelOption(std::string_view text);

}  // namespace veltan::cli
