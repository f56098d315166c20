#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/PlistValue.h"

namespace assetgen {

// The particle definitions "effects/NAME.plist" and the particle pictures they use.
class ParticleWriter {
public:
    struct Effect {
        std::string name;
        PlistValue definition;
    };

    static std::vector<Effect> effects();
    static std::vector<std::string> textures();
    static bool write(const std::filesystem::path& effectsDir);
};

}  // namespace assetgen
