#pragma once

namespace turing::run {

// The runner's exit statuses, also told by how a checked run ended.
constexpr int kExitOk = 0;
constexpr int kExitLoadFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitMismatch = 3;
constexpr int kExitNoHalt = 4;
constexpr int kExitStuck = 5;

}  // namespace turing::run
