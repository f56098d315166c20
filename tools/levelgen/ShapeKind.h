#pragma once

// The outlines a starting board can take. Each is drawn by ShapeMaker and then hung from row 0.
enum class ShapeKind {
    BLOCK,     // full rows: the first lessons
    PYRAMID,   // wide at the top, narrowing to a point
    TOWER,     // hangs from a narrow top and widens downwards
    DIAMOND,   // one or two diamonds hanging by their tips
    CURTAINS,  // vertical drapes of uneven length
    BANDS,     // thick horizontal stripes joined by bridges
    LETTER,    // a letter of the game's name
    RING,      // a ring, perhaps with a core, held up by supports
    LATTICE,   // a full block pierced by a regular pattern of holes
    ISLANDS,   // blobs hanging from a top rail on thin supports
    MIRRORED,  // a grown pattern mirrored about the middle
    WAVE,      // a curtain whose lower edge is a wave
    POCKETS,   // a block with slots cut up from below
    BRIDGE,    // pillars joined by a deck at the bottom
    CROSS,     // two crossing diagonal beams under a rail
};

inline const char* shapeName(ShapeKind kind) {
    switch (kind) {
        case ShapeKind::BLOCK:
            return "block";
        case ShapeKind::PYRAMID:
            return "pyramid";
        case ShapeKind::TOWER:
            return "tower";
        case ShapeKind::DIAMOND:
            return "diamond";
        case ShapeKind::CURTAINS:
            return "curtains";
        case ShapeKind::BANDS:
            return "bands";
        case ShapeKind::LETTER:
            return "letter";
        case ShapeKind::RING:
            return "ring";
        case ShapeKind::LATTICE:
            return "lattice";
        case ShapeKind::ISLANDS:
            return "islands";
        case ShapeKind::MIRRORED:
            return "mirrored";
        case ShapeKind::WAVE:
            return "wave";
        case ShapeKind::POCKETS:
            return "pockets";
        case ShapeKind::BRIDGE:
            return "bridge";
        case ShapeKind::CROSS:
            return "cross";
    }
    return "block";
}
