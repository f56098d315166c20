#pragma once

#include <filesystem>
#include <vector>

#include "tools/assetgen/SpriteSheet.h"

namespace assetgen {

// One review picture: every frame of every sheet in a grid cell, with its sheet and name.
class ContactSheet {
public:
    static bool write(const std::vector<SpriteSheet>& sheets, const std::filesystem::path& file);
};

}  // namespace assetgen
