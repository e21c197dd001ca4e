#pragma once

#include <cstdint>
#include <string_view>

namespace turing {

// The tape at start-up, 104 single-byte characters in code page 1251:
// "Машина Тьюринга Версия 1.0 финальная." and the project's credits.
inline constexpr std::string_view kStartupBanner =
    "\xcc\xe0\xf8\xe8\xed\xe0 \xd2\xfc\xfe\xf0\xe8\xed\xe3\xe0 \xc2\xe5\xf0\xf1\xe8\xff 1.0 "
    "\xf4\xe8\xed\xe0\xeb\xfc\xed\xe0\xff."
    " Built for students and teachers who run, study and share programs.";

inline constexpr int32_t kStartupTapeCounter = 50;
inline constexpr std::string_view kStartupProgram = "prg1.mt";

}  // namespace turing
