#pragma once

#include <emscripten/val.h>

#include <string>
#include <string_view>

#include "workbench/ProgramBytes.h"

namespace turing::web {

// Bytes to the page as a Uint8Array (a copy).
emscripten::val Bytes(std::string_view text);

// A program's bytes from the page: a Uint8Array, or undefined for the file
// `fileName` in the module's file system (null when it cannot be read).
workbench::ProgramBytes ProgramBytesOf(const emscripten::val& bytes, const std::string& fileName);

}  // namespace turing::web
