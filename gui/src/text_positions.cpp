/*
 * Converts text positions between the model's UTF-8 byte offsets and Qt's UTF-16 positions by
 * encoding the prefix up to the position and measuring its length in the other encoding.
 */
#include <QString>
#include <string>

#include "peer.h"

namespace vetra::gui {

int utf16Position(const std::string& utf8, int byteOffset) {
    if (byteOffset <= 0)
        return 0;
    const auto bytes = std::min(static_cast<std::size_t>(byteOffset), utf8.size());
    return static_cast<int>(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(bytes)).size());
}

int utf8Offset(const QString& text, int position) {
    if (position <= 0)
        return 0;
    return static_cast<int>(text.left(position).toUtf8().size());
}

}  // namespace vetra::gui
