#pragma once

#include "tools/assetgen/SpriteSheet.h"

namespace assetgen {

// The main menu's three sheets: "menu_bg" (the backdrop and the screen dim, also used by the
// selection screens), "menu" (foreground scenery and the logo) and "menu_common" (the items
// and the exit dialog).
class MenuSheets {
public:
    static constexpr double MODE_ITEM_W = 360.0;
    static constexpr double MODE_ITEM_H = 90.0;
    static constexpr double CORNER_ITEM = 96.0;
    static constexpr double LOGO_W = 520.0;
    static constexpr double LOGO_H = 250.0;
    static constexpr double EXIT_W = 500.0;
    static constexpr double EXIT_H = 320.0;
    static constexpr double DIALOG_ITEM_W = 180.0;
    static constexpr double DIALOG_ITEM_H = 80.0;
    static constexpr double RATE_ITEM_W = 260.0;

    static SpriteSheet buildMenuBg();
    static SpriteSheet buildMenu();
    static SpriteSheet buildMenuCommon();
    // The cove backdrop behind the menu and selection screens, also the loading picture's base.
    static void drawBackdrop(cairo_t* cr, double w, double h);
    static void drawLogo(cairo_t* cr, double w, double h);
};

}  // namespace assetgen
