#pragma once

#include <string>

namespace turing::runner {

// A whole file's bytes, read as the loader reads a program file: regular
// files only, never blocking. Throws LoadError.
std::string ReadProgramBytes(const std::string& path);

}  // namespace turing::runner
