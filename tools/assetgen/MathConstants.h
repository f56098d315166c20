#pragma once

#include <numbers>

namespace assetgen {

// Every drawing and every synthesised wave turns in radians around the same circle.
inline constexpr double PI = std::numbers::pi;

}  // namespace assetgen
