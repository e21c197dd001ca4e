#pragma once

#include <string>

#include "programfile/LoadError.h"

namespace turing {

// Input/output codes of the load's failures.
inline constexpr int kFileNotFound = 2;
inline constexpr int kInvalidFilename = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kFileAccessDenied = 5;
inline constexpr int kNoStandardInput = 6;
inline constexpr int kInvalidNumericInput = 106;

// The failure with this input/output code and the message the error box shows for it.
LoadError IoFailure(int code);

// A failed open, stat or read of `fileName` with the system's error number:
// missing file, bad path, too many files and refused access get their own
// codes; anything else is "I/O error N" with the error number itself.
LoadError SystemFailure(int error, const std::string& fileName);

LoadError InvalidNumericInput();
LoadError RangeCheckError();
// The file ended before line 5's count: it holds LF but no CR, or anything else.
LoadError LineFeedLineEnds();
LoadError EndsBeforeRuleCount();
LoadError OutOfMemory();

}  // namespace turing
