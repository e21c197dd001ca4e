#pragma once

#include <string>

#include "pictures/Picture.h"

namespace turing::pictures {

// Writes the picture as PNG; returns an error message, empty on success.
std::string WritePng(const Picture& picture, const std::string& path);

}  // namespace turing::pictures
