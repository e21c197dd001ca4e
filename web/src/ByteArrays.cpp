#include "web/src/ByteArrays.h"

#include <fstream>
#include <iterator>

namespace turing::web {

emscripten::val Bytes(std::string_view text) {
    return emscripten::val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(text.size(), reinterpret_cast<const uint8_t*>(text.data())));
}

workbench::ProgramBytes ProgramBytesOf(const emscripten::val& bytes, const std::string& fileName) {
    if (bytes.isUndefined()) {
        std::ifstream in(fileName, std::ios::binary);
        if (!in) return nullptr;
        return std::make_shared<const std::string>(std::istreambuf_iterator<char>(in),
                                                   std::istreambuf_iterator<char>());
    }
    auto copy = std::make_shared<std::string>(bytes["length"].as<std::size_t>(), '\0');
    emscripten::val(emscripten::typed_memory_view(copy->size(), reinterpret_cast<uint8_t*>(copy->data())))
        .call<void>("set", bytes);
    return copy;
}

}  // namespace turing::web
