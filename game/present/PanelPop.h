#pragma once

#include "engine/core/Types.h"

namespace reef {
class Node;
}

// How a panel comes onto the screen without leaving it: a screen-sized layer grows from the
// screen's centre, and every overshoot (of the panel, or of a picture flying into it from a
// larger size) is held back to the largest scale at which it still lies whole on the screen; a
// panel that slides in rises from no lower than it can stand whole.
class PanelPop {
public:
    // Keeps clear of the screen's edges by this much at the biggest moment.
    static constexpr float SCREEN_MARGIN = 8.0f;

    // A screen-sized layer scales about the screen's centre from now on; at scale 1 it covers
    // the screen exactly as before.
    static void centreOnScreen(reef::Node* layer);
    // The overshoot of a screen-sized layer centred on the screen: `wanted`, or less where its
    // shown content would pass an edge, and never below 1.
    static float overshoot(const reef::Node* layer, float wanted);
    // The scale for a node starting a flight larger than it rests, at its present place and
    // about its anchor: `wanted`, or less where it would pass an edge, never below 1.
    static float startScale(const reef::Node* node, float wanted);
    // How far below its resting place a screen-sized layer at rest can slide in from and still
    // stand whole on the screen, at most half the screen's height.
    static float slideRoom(const reef::Node* layer);
    // The largest scale up to `wanted` at which `box`, shown at scale 1 and scaled about
    // `centre` (both in the design area), stays inside the screen; never below 1.
    static float fit(const reef::Rect& box, reef::Vec2 centre, float wanted);
};
