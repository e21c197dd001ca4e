// A program with its tape line replaced, as a suite's case runs it, for the
// window to run that case: the bytes the suite's run reads, made by the same
// code (ProgramText), loaded as any picked file is.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

#include "programfile/ProgramText.h"

namespace {

emscripten::val ProgramWithTape(const std::string& program, const std::string& tape) {
    const std::string bytes = turing::ProgramText(program, tape).str();
    return emscripten::val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(bytes.size(), reinterpret_cast<const uint8_t*>(bytes.data())));
}

}  // namespace

EMSCRIPTEN_BINDINGS(turing_tape) { emscripten::function("programWithTape", &ProgramWithTape); }
