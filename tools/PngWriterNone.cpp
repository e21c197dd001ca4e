// Builds without Qt have no PNG output.
#include "SpaceTime.h"

namespace turing::runner {

std::string WritePng(const Picture&, const std::string&) {
    return "this build of turing-run has no PNG support (it was built without Qt)";
}

}  // namespace turing::runner
