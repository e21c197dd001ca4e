#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "check/CopySearch.h"
#include "check/ProgramList.h"

namespace turing::suite {

// For each of `count` programs, the others of its copy group, in order.
std::vector<std::vector<std::size_t>> SameAsOf(const std::vector<check::CopyGroup>& groups, std::size_t count);

// The class summary's lines about copies: none without groups.
std::vector<std::string> CopyLines(const std::vector<check::CopyGroup>& groups,
                                   const std::vector<check::ProgramEntry>& programs);

// "the same machine" or "up to N rules apart".
std::string CopyKinship(const check::CopyGroup& group);

}  // namespace turing::suite
