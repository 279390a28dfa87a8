// A message the chart window shows in a message box: its text, caption and icon. The chart
// database hands its outcomes back as values of this kind, so the window shows them and nothing
// below the window opens one.
#pragma once

#include <string>

namespace vetra::charts {

enum class MessageIcon { Error, Information };

struct ChartMessage {
    std::string text;
    std::string caption;
    MessageIcon icon = MessageIcon::Error;

    bool operator==(const ChartMessage&) const = default;
};

}  // namespace vetra::charts
