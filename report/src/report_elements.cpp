#include "report_elements.h"

#include "vetra/calc/result_format.h"

namespace vetra::report {

void appendText(pugi::xml_node parent, const char* name, std::string_view value) {
    // The renderer takes the first child of an element as its value, so even an empty value gets
    // its text node.
    pugi::xml_node text = parent.append_child(name).append_child(pugi::node_pcdata);
    text.set_value(value.data(), value.size());
}

void appendSlotText(pugi::xml_node parent, char letter, std::size_t slot, std::string_view value) {
    const std::string name = letter + std::to_string(slot + 1);
    appendText(parent, name.c_str(), value);
}

std::string rowNumberText(std::size_t index) {
    return plainInteger(static_cast<int32_t>(index + 1));
}

std::string channelText(int32_t channel) {
    // Rows without a peak keep -1; any other negative value cannot name a channel either.
    if (channel < 0)
        return kAbsentText;
    return plainInteger(channel + 1);
}

}  // namespace vetra::report
