#pragma once

// How the colours are laid over an outline. Each gives same-coloured groups whose size the
// level's fragmentation sets: big groups early, small and interleaved ones later.
enum class ColourPattern {
    ROWS,      // horizontal stripes
    COLUMNS,   // vertical stripes
    DIAGONAL,  // slanted stripes
    CHECKER,   // a checker of small blocks
    RINGS,     // rings around the middle of the board
    PATCHES,   // irregular patches around scattered seeds
    MIRRORED,  // patches mirrored about the middle
    SCATTER,   // short runs of one colour, the most broken up
};

inline const char* patternName(ColourPattern pattern) {
    switch (pattern) {
        case ColourPattern::ROWS:
            return "rows";
        case ColourPattern::COLUMNS:
            return "columns";
        case ColourPattern::DIAGONAL:
            return "diagonal";
        case ColourPattern::CHECKER:
            return "checker";
        case ColourPattern::RINGS:
            return "rings";
        case ColourPattern::PATCHES:
            return "patches";
        case ColourPattern::MIRRORED:
            return "mirrored";
        case ColourPattern::SCATTER:
            return "scatter";
    }
    return "rows";
}
