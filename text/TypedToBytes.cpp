#include "text/TypedToBytes.h"

#include "programfile/CodePage1251Table.h"
#include "text/Utf8Letters.h"

namespace turing::text {

std::string TypedToBytes(std::string_view typed) {
    std::string bytes;
    bytes.reserve(typed.size());
    for (std::size_t i = 0; i < typed.size();) {
        const auto lead = static_cast<unsigned char>(typed[i]);
        if (lead < 0x80) {
            bytes += typed[i++];
            continue;
        }
        const std::size_t length = Utf8SequenceLength(typed.substr(i));
        if (length == 0) return std::string(typed);
        char32_t character = lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            character = character << 6 | (static_cast<unsigned char>(typed[i + k]) & 0x3F);
        const auto byte = CodePage1251Byte(character);
        if (!byte) return std::string(typed);
        bytes += static_cast<char>(*byte);
        i += length;
    }
    return bytes;
}

}  // namespace turing::text
