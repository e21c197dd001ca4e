#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "check/CanonicalForm.h"

namespace turing::check {

// Programs that share a structure nothing else in the class explains.
struct CopyGroup {
    std::vector<std::size_t> members;  // indices of the programs, in their order
    std::size_t stepsApart = 0;        // 0: one machine; else the most steps apart of two members linked
};

// Smaller forms are never flagged: too few steps to tell a copy.
inline constexpr std::size_t kFewestCopySteps = 5;
// Larger ones are not compared (nor need they be held).
inline constexpr std::size_t kMostCopySteps = 4096;
// Near-copies: at most this many steps apart, and at most one step in
// kNearShare of the smaller form.
inline constexpr std::size_t kNearSteps = 2;
inline constexpr std::size_t kNearShare = 8;
// A structure is the class's common answer when at least this many programs
// have it or are near it, and more than a tenth of the programs that loaded.
inline constexpr std::size_t kFewestCommon = 5;

// How many steps apart two forms may be to be near-copies.
std::size_t NearLimit(const CanonicalForm& a, const CanonicalForm& b);

// The groups of programs (none for a program that did not load) that are
// the same machine or near-copies, linked pair by pair, in the order of
// their first members. Left out: programs equal or near to a reference, and
// to a common answer of the class.
std::vector<CopyGroup> FindCopies(const std::vector<std::optional<CanonicalForm>>& programs,
                                  const std::vector<CanonicalForm>& references);

}  // namespace turing::check
