#pragma once

#include "tools/assetgen/SpriteSheet.h"

namespace assetgen {

// "achivement": the records panel and the back item.
class AchivementSheet {
public:
    static constexpr double PANEL_W = 600.0;
    static constexpr double PANEL_H = 760.0;

    static SpriteSheet build();
};

}  // namespace assetgen
