#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The asset names written in the game's own code: every string literal of its sources that
// names a sheet frame ("a.png", "explode_%03d.png") or a file under the assets folder
// ("sounds/bomb.ogg"), once for each source file that writes it.
namespace sourcenames {

// (name, source file under game/) pairs.
using NameSites = std::set<std::pair<std::string, std::string>>;

struct Names {
    NameSites frames;
    NameSites files;
};

// Comments are skipped, so a name that only a comment mentions is not asked for.
Names collect(const std::filesystem::path& sourceRoot);

// The names written in the game's sources under MC_SOURCE_DIR/game, read once.
const Names& gameNames();

// `known` followed by the files of `folder` with `extension` that the game's code opens and
// `known` lacks, as stems: ("effects", ".plist") adds "bomb" for "effects/bomb.plist".
std::vector<std::string> withGameStems(std::vector<std::string> known, const std::string& folder,
                                       const std::string& extension);

// The string literals of one C++ source text, comments left out.
std::vector<std::string> literalsOf(const std::string& source);

}  // namespace sourcenames
