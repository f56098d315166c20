/*
 * Builds the three menu sheets by registering a drawing callback for each picture name and size.
 * Whole-screen pictures take their size from GameCommonSheet, the others from the constants in
 * MenuSheets. Buttons come from small tables: each row is drawn twice, normal and pressed, and the
 * suffix of the file name tells the two apart. drawBackdrop and drawLogo are public, so other code
 * can paint the same art at another size.
 */
#include "tools/assetgen/MenuSheets.h"

#include <cmath>

#include "tools/assetgen/BubbleSheet.h"
#include "tools/assetgen/ButtonFrames.h"
#include "tools/assetgen/GameCommonSheet.h"
#include "tools/assetgen/Painter.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Scenery.h"

namespace assetgen {

namespace {
constexpr double W = GameCommonSheet::SCREEN_W;
constexpr double H = GameCommonSheet::SCREEN_H;
// Share of the dim colour in the blend: a white pixel under it keeps 55% of its red, falling from
// 1.0 to 0.55.
constexpr double DIM_ALPHA = 0.45;

void foreground(cairo_t* cr, double w, double h) {
    // Only the edges: rocks and kelp framing the menu, the middle stays clear for the items.
    Scenery::rock(cr, 40, h, 220, 190, Palette::ROCK.darker(0.2), 3);
    Scenery::rock(cr, w - 30, h, 260, 230, Palette::ROCK.darker(0.25), 4);
    // Painted after the rocks, so the kelp and coral stand in front of them.
    Scenery::kelp(cr, 30, h, 420, 30, Palette::KELP);
    Scenery::kelp(cr, 70, h, 300, -20, Palette::KELP.lighter(0.1));
    Scenery::kelp(cr, w - 50, h, 480, -30, Palette::KELP.darker(0.05));
    Scenery::kelp(cr, w - 90, h, 280, 18, Palette::KELP.lighter(0.15));
    Scenery::coral(cr, 150, h - 6, 70, Palette::CORAL, 9);
    Scenery::coral(cr, w - 170, h - 4, 56, Rgba::hex(0xffb35c), 10);
    Scenery::risingBubbles(cr, w, h * 0.7, 24, 77, 0.5);
}

void modeItem(cairo_t* cr, double w, double h, const Rgba& base, const char* words, bool pressed,
              int bubble) {
    Painter::pillButton(cr, w, h, base, pressed, words);
    // The same 2 pixels by which pillButton lowers a pressed face, so the ball moves with it.
    // Change both together.
    double drop = pressed ? 2.0 : 0.0;
    Painter::glossyBall(cr, 44, h / 2 - 2 + drop, 22, BubbleSheet::colorOf(bubble));
}

// Holds only the panel and the question; the answers are separate pictures made in
// buildMenuCommon().
void exitDialog(cairo_t* cr, double w, double h) {
    Painter::panel(cr, 0, 0, w, h, 30);
    Painter::text(cr, "Leave the cove?", w / 2, h * 0.42, 36, Palette::WHITE, Palette::FOAM,
                  Palette::OUTLINE, 3.0);
}
}  // namespace

void MenuSheets::drawBackdrop(cairo_t* cr, double w, double h) {
    Scenery::cove(cr, w, h, 2024, Palette::SHALLOW_WATER, Palette::DEEP_WATER);
}

void MenuSheets::drawLogo(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    // Bubbles of all eight colours arch over the name.
    for (int i = 0; i < BubbleSheet::COLOR_COUNT; ++i) {
        // Eight balls leave seven gaps, hence the 7.0, which must follow COLOR_COUNT. The angle
        // goes from 0.1 to 0.9 of a half turn; on the 520 by 250 logo the first ball sits near
        // (62, 116) and the last near (458, 116), with the middle ones up at about y 32.
        double a = 3.14159265358979 * (0.1 + 0.8 * i / 7.0);
        double x = w / 2 - std::cos(a) * w * 0.4;
        double y = h * 0.62 - std::sin(a) * h * 0.5;
        Painter::glossyBall(cr, x, y, 20, BubbleSheet::colorOf(i));
    }
    // The words come after the balls and so cover them wherever they overlap.
    Painter::text(cr, "Marble", w / 2, h * 0.5, 78, Rgba::hex(0xfff4c0), Palette::GOLD_DARK,
                  Palette::OUTLINE, 7.0);
    Painter::text(cr, "COVE", w / 2, h * 0.82, 56, Palette::FOAM, Palette::SHALLOW_WATER,
                  Palette::OUTLINE, 6.0);
    cairo_restore(cr);
}

SpriteSheet MenuSheets::buildMenuBg() {
    SpriteSheet sheet("menu_bg");
    sheet.add("menu_bg.png", W, H, drawBackdrop);
    sheet.add("black.png", W, H, [](cairo_t* cr, double w, double h) {
        cairo_rectangle(cr, 0, 0, w, h);
        Painter::setColor(cr, Rgba{0, 0.02, 0.06, DIM_ALPHA});
        cairo_fill(cr);
    });
    return sheet;
}

SpriteSheet MenuSheets::buildMenu() {
    SpriteSheet sheet("menu");
    sheet.add("background.png", W, H, foreground);
    sheet.add("logo.png", LOGO_W, LOGO_H, drawLogo);
    // Both names share one drawing, so a change to drawLogo() alters both pictures.
    sheet.add("logo_cn.png", LOGO_W, LOGO_H, drawLogo);
    return sheet;
}

SpriteSheet MenuSheets::buildMenuCommon() {
    SpriteSheet sheet("menu_common");
    struct Mode {
        const char* stem;
        const char* words;
        unsigned color;
        int bubble;
    };
    // The columns are file stem, label, face colour and the index handed to
    // BubbleSheet::colorOf(). Four rows in two states give eight pictures, from
    // continue_normal.png to arcade_selected.png.
    static const Mode modes[] = {{"continue", "Continue", 0x34b552, 3},
                                 {"puzzle", "Puzzle", 0x1f9fd0, 5},
                                 {"classical", "Classic", 0xff9a3c, 1},
                                 {"arcade", "Arcade", 0xd8487a, 7}};
    for (const auto& mode : modes) {
        for (bool pressed : {false, true}) {
            std::string name = std::string(mode.stem) + (pressed ? "_selected.png" : "_normal.png");
            Rgba base = Rgba::hex(mode.color);
            const char* words = mode.words;
            int bubble = mode.bubble;
            // The values are captured by copy because the loop variables end with each pass. The
            // words pointer stays valid since it points at a string literal.
            sheet.add(name, MODE_ITEM_W, MODE_ITEM_H,
                      [base, words, pressed, bubble](cairo_t* cr, double w, double h) {
                          modeItem(cr, w, h, base, words, pressed, bubble);
                      });
        }
    }
    ButtonFrames::addPair(sheet, "rank", ButtonFrames::Icon::RANK, "Records", CORNER_ITEM);
    ButtonFrames::addSound(sheet, CORNER_ITEM);
    sheet.add("exit_bg.png", EXIT_W, EXIT_H, exitDialog);
    struct Choice {
        const char* stem;
        const char* words;
        unsigned color;
        double width;
    };
    // Each row carries its own width, as the longer "Rate us" gets 260 pixels against 180 for the
    // other two.
    static const Choice choices[] = {{"yes", "Yes", 0xe8453a, DIALOG_ITEM_W},
                                     {"no", "No", 0x34b552, DIALOG_ITEM_W},
                                     {"rate_me", "Rate us", 0xffb020, RATE_ITEM_W}};
    for (const auto& choice : choices) {
        for (bool pressed : {false, true}) {
            std::string name =
                std::string(choice.stem) + (pressed ? "_selected.png" : "_normal.png");
            Rgba base = Rgba::hex(choice.color);
            std::string words = choice.words;
            sheet.add(name, choice.width, DIALOG_ITEM_H,
                      [base, words, pressed](cairo_t* cr, double w, double h) {
                          Painter::pillButton(cr, w, h, base, pressed, words);
                      });
        }
    }
    return sheet;
}

}  // namespace assetgen
