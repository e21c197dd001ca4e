#include "ShownName.h"

#include "ByteText.h"
#include "Utf8Letters.h"

namespace turing::runner {

std::string ShownName(std::string_view name) {
    std::string shown;
    shown.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        const auto byte = static_cast<unsigned char>(name[i]);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            shown += name[i++];
            continue;
        }
        if (const std::size_t length = byte >= 0x80 ? Utf8SequenceLength(name.substr(i)) : 0) {
            shown.append(name, i, length);
            i += length;
            continue;
        }
        shown += EscapedByte(byte);
        ++i;
    }
    return shown;
}

}  // namespace turing::runner
