#include "text_input_stream.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace platform {

std::optional<std::string> TextInputStream::ReadLine(std::size_t maxLength) {
    if (!MoreBytes()) return std::nullopt;
    std::string line;
    do {
        const std::string_view buffered = bytes_.Available();
        const std::size_t end = std::min(buffered.find_first_of("\r\n"), buffered.size());
        if (end > maxLength - line.size())
            throw IOException("line longer than " + std::to_string(maxLength) + " bytes");
        line.append(buffered.substr(0, end));
        bytes_.Skip(end);
        if (end < buffered.size()) {
            SkipLineEnd();
            return line;
        }
    } while (MoreBytes());
    return line;
}

// True when a byte is buffered; raises the read fault that comes in its place.
bool TextInputStream::MoreBytes() {
    if (bytes_.EndOfFile()) return false;
    if (bytes_.Available().empty()) bytes_.ReadInt8();  // only a pending fault leaves it empty
    return true;
}

// A "\r\n" split by the buffer's edge is still one line end.
void TextInputStream::SkipLineEnd() {
    const bool carriageReturn = bytes_.Available().front() == '\r';
    bytes_.Skip(1);
    if (carriageReturn && !bytes_.EndOfFile() && bytes_.Available().substr(0, 1) == "\n")
        bytes_.Skip(1);
}

}  // namespace platform
