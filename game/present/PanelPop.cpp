/*
 * Works out how far a panel may grow or slide before its visible content passes the screen margin.
 * overshoot and startScale each prepare a box and a centre and leave the limit to fit, while
 * slideRoom measures only the gap below the content.
 */
#include "game/present/PanelPop.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "game/board/Layout.h"
#include "game/present/VisibleBounds.h"

namespace {
// The scale at which a side `reach` away from the centre meets the edge `room` away.
float sideLimit(float reach, float room, float wanted) {
    // With reach 320 and room 352 the limit is 1.1. A reach of zero or less means the box does not
    // extend past the centre on this side, so the side sets no limit.
    return reach > 0.0f ? std::min(wanted, room / reach) : wanted;
}
}  // namespace

void PanelPop::centreOnScreen(reef::Node* layer) {
    layer->setAnchorPoint(reef::Vec2(0.5f, 0.5f));
    layer->setPosition(static_cast<float>(Layout::HALF_WIDTH),
                       static_cast<float>(Layout::HALF_HEIGHT));
}

float PanelPop::fit(const reef::Rect& box, reef::Vec2 centre, float wanted) {
    const float width = static_cast<float>(Layout::WIDTH);
    const float height = static_cast<float>(Layout::HEIGHT);
    float scale = wanted;
    // Each call passes on the smaller scale so far, so the tightest of the four edges decides.
    scale = sideLimit(centre.x - box.getMinX(), centre.x - SCREEN_MARGIN, scale);
    scale = sideLimit(box.getMaxX() - centre.x, width - SCREEN_MARGIN - centre.x, scale);
    scale = sideLimit(centre.y - box.getMinY(), centre.y - SCREEN_MARGIN, scale);
    scale = sideLimit(box.getMaxY() - centre.y, height - SCREEN_MARGIN - centre.y, scale);
    // Content already too large at scale 1 is not shrunk.
    return std::max(scale, 1.0f);
}

float PanelPop::overshoot(const reef::Node* layer, float wanted) {
    // Centred on the screen, the layer's own space is the design area at scale 1.
    return fit(
        VisibleBounds::inNode(layer),
        reef::Vec2(static_cast<float>(Layout::HALF_WIDTH), static_cast<float>(Layout::HALF_HEIGHT)),
        wanted);
}

float PanelPop::slideRoom(const reef::Node* layer) {
    const reef::Rect box = VisibleBounds::inNode(layer);
    // Content whose bottom lies at 50 may start 42 lower and still keep the margin of 8.
    const float room = VisibleBounds::isEmpty(box) ? 0.0f : box.getMinY() - SCREEN_MARGIN;
    return std::clamp(room, 0.0f, static_cast<float>(Layout::HALF_HEIGHT));
}

float PanelPop::startScale(const reef::Node* node, float wanted) {
    const reef::Rect here = VisibleBounds::inWorld(node);
    const float now = node->getScale();
    // Without a visible box there is nothing to limit, and the scale is a divisor below.
    if (VisibleBounds::isEmpty(here) || now <= 0.0f) {
        return wanted;
    }
    const reef::Vec2 anchor = node->getParent()
                                  ? node->getParent()->convertToWorldSpace(node->getPosition())
                                  : node->getPosition();
    // The box as it would be at scale 1 about the anchor.
    const reef::Rect unit(anchor.x + (here.getMinX() - anchor.x) / now,
                          anchor.y + (here.getMinY() - anchor.y) / now, here.size.width / now,
                          here.size.height / now);
    // For an anchor at 100 and scale 2, an edge now at 40 lies 60 away, so its place in the unit
    // box is 100 - 30 = 70.
    return fit(unit, anchor, wanted);
}
