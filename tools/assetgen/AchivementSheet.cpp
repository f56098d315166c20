#include "tools/assetgen/AchivementSheet.h"

#include "tools/assetgen/ButtonFrames.h"
#include "tools/assetgen/Painter.h"
#include "tools/assetgen/Palette.h"

namespace assetgen {

namespace {
// The ten rows sit around the panel's middle, 20 apart plus a line height; stripes help the
// eye follow a row from its name to its value.
constexpr double ROW_PITCH = 52.0;
constexpr int ROWS = 10;
constexpr int ROWS_ABOVE_MIDDLE = 5;

void panel(cairo_t* cr, double w, double h) {
    Painter::panel(cr, 0, 0, w, h, 36);
    Painter::text(cr, "Records", w / 2, 62, 46, Palette::GOLD.lighter(0.4), Palette::GOLD,
                  Palette::OUTLINE, 4.0);
    double middle = h / 2 - 2;
    for (int row = 0; row < ROWS; ++row) {
        double y = middle + (row - ROWS_ABOVE_MIDDLE) * ROW_PITCH;
        Painter::roundedRect(cr, 90, y - ROW_PITCH / 2 + 4, w - 180, ROW_PITCH - 8, 12);
        Painter::setColor(cr, Rgba{1, 1, 1, row % 2 ? 0.06 : 0.12});
        cairo_fill(cr);
    }
}
}  // namespace

SpriteSheet AchivementSheet::build() {
    SpriteSheet sheet("achivement");
    sheet.add("statistics_layer.png", PANEL_W, PANEL_H, panel);
    ButtonFrames::addPair(sheet, "back", ButtonFrames::Icon::BACK, "Back",
                          ButtonFrames::BACK_BUTTON);
    return sheet;
}

}  // namespace assetgen
