/*
 * Shows message boxes through a replaceable sink; the default writes the caption and text to
 * standard error and answers at once.
 */
#include "vetra/platform/ui/message_box.h"

#include <iostream>

namespace vetra::ui {
namespace {

int defaultSink(const std::string& text, const std::string& caption, unsigned type) {
    std::cerr << caption << ": " << text << "\n";
    // Only the low four bits of type are compared with kYesNo: such a box answers yes, and every
    // other answers ok.
    return (type & 0xF) == kYesNo ? kIdYes : kIdOk;
}

MessageBoxSink& sink() {
    static MessageBoxSink s = defaultSink;
    return s;
}

}  // namespace

MessageBoxSink setMessageBoxSink(MessageBoxSink next) {
    MessageBoxSink previous = std::move(sink());
    // An empty sink puts the default back, so messageBox always has a function to call.
    sink() = next ? std::move(next) : MessageBoxSink(defaultSink);
    return previous;
}

int messageBox(const std::string& text, const std::string& caption, unsigned type) {
    return sink()(text, caption, type);
}

}  // namespace vetra::ui
