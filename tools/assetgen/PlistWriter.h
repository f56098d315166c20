#pragma once

#include <filesystem>

#include "tools/assetgen/PlistValue.h"

namespace assetgen {

// Writes XML property lists (the frame lists, particle definitions and text tables).
class PlistWriter {
public:
    static bool write(const PlistValue& root, const std::filesystem::path& file);
};

}  // namespace assetgen
