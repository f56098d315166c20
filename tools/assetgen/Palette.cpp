/*
 * Defines the shared colours as constants, each made by Rgba::hex from a 0xRRGGBB value with alpha
 * left at 1. They are filled in by calls at program start, so a static initialiser in another
 * source file must not read them: the order between files is not fixed.
 */
#include "tools/assetgen/Palette.h"

namespace assetgen {

const Rgba Palette::DEEP_WATER = Rgba::hex(0x062a4a);
const Rgba Palette::MID_WATER = Rgba::hex(0x0d5c86);
const Rgba Palette::SHALLOW_WATER = Rgba::hex(0x2fa6c4);
const Rgba Palette::FOAM = Rgba::hex(0xcff4ff);
const Rgba Palette::SAND = Rgba::hex(0xe8c98a);
const Rgba Palette::SAND_DARK = Rgba::hex(0xb38b4d);
const Rgba Palette::ROCK = Rgba::hex(0x5b6472);
const Rgba Palette::ROCK_DARK = Rgba::hex(0x30363f);
const Rgba Palette::CORAL = Rgba::hex(0xff7a6b);
const Rgba Palette::KELP = Rgba::hex(0x2f8f4e);
const Rgba Palette::GOLD = Rgba::hex(0xffd23f);
const Rgba Palette::GOLD_DARK = Rgba::hex(0xc88a12);
const Rgba Palette::INK = Rgba::hex(0x1b1030);
const Rgba Palette::BUTTON = Rgba::hex(0x1f9fd0);
const Rgba Palette::BUTTON_ALT = Rgba::hex(0xff9a3c);
const Rgba Palette::OUTLINE = Rgba::hex(0x082338);
const Rgba Palette::WHITE = Rgba::hex(0xffffff);

}  // namespace assetgen
