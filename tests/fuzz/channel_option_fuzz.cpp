// Feeds arbitrary text to the --channel option of `veltan calc`: it is either refused with a
// message that quotes it, or gives a channel a peak can have and one of the two detector items.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "channel_option.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = veltan::cli::parseChannelOption(text);
    if (const auto* option = std::get_if<veltan::cli::ChannelOption>(&parsed)) {
        if (option->channel < 0 || (option->detector != 0 && option->detector != 1))
            __builtin_trap();
    } else if (std::get<std::string>(parsed).find(text) == std::string::npos) {
        __builtin_trap();
    }
    return 0;
}
