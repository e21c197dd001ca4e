#pragma once

#include <memory>
#include <string>

#include "core/Machine.h"

namespace turing::workbench {

// A program file's bytes as a load read them, shared by every replay of
// that load; null when there was no such file.
using ProgramBytes = std::shared_ptr<const std::string>;

// The program a machine last loaded, named as the user named it.
struct LoadedProgram {
    std::string name;
    ProgramBytes bytes;
};

// Loads the bytes as the loader loads a file holding them; without bytes,
// fails as a load of a missing file does ("File not found").
void LoadBytes(Machine& machine, const ProgramBytes& program);

}  // namespace turing::workbench
