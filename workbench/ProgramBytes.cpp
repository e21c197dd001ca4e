#include "workbench/ProgramBytes.h"

#include "programfile/IoErrors.h"
#include "programfile/Loader.h"
#include "programfile/ProgramText.h"

namespace turing::workbench {

void LoadBytes(Machine& machine, const ProgramBytes& program) {
    if (!program) throw IoFailure(kFileNotFound);
    LoadProgramText(machine, ProgramText(*program));
}

}  // namespace turing::workbench
