#pragma once

#include <filesystem>
#include <vector>

#include "tools/assetgen/SpriteSheet.h"

namespace assetgen {

// Writes the whole asset folder: images/, fonts/, effects/ and sounds/, and icons/, the
// desktop's icon theme tree (installed beside the game, not among its assets).
class AssetGenerator {
public:
    static std::vector<SpriteSheet> sheets();
    // Every file of the folder; the jobs run on all cores, each job writing its own files.
    static bool generate(const std::filesystem::path& outDir);
};

}  // namespace assetgen
