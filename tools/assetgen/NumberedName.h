#pragma once

#include <string>

namespace assetgen {

// A frame or picture name with its number filled in, e.g. ("bubble_%d.png", 3).
std::string numbered(const char* format, int n);

}  // namespace assetgen
