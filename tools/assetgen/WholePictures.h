#pragma once

#include <filesystem>

namespace assetgen {

// Pictures that are not sheet frames: "images/loading.png", drawn at scale 1 because the
// engine shows a whole picture at its pixel size, and "images/icon.png", the desktop icon at
// 256 x 256 among the game's own pictures.
class WholePictures {
public:
    static constexpr int LOADING_W = 640;
    static constexpr int LOADING_H = 1136;
    static constexpr int ICON_SIZE = 256;

    static bool writeLoading(const std::filesystem::path& imagesDir);
    static bool writeIcon(const std::filesystem::path& imagesDir);
};

}  // namespace assetgen
