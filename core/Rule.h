#pragma once

#include <cstdint>

namespace turing {

// One line of the rule table. Action is "R", "L", "H" or the byte to write.
struct TRule {
    int32_t FromState = 0;
    char Action = 0;
    char Symbol = 0;
    int32_t ToState = 0;

    friend bool operator==(const TRule&, const TRule&) = default;
};

inline constexpr char kActionRight = 'R';
inline constexpr char kActionLeft = 'L';
inline constexpr char kActionHold = 'H';

}  // namespace turing
