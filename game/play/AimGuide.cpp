/*
 * Turns one traced shot into a row of dots and a ring. showShot takes the path from the board
 * layer, cuts it at the first creature, spaces points along what remains and moves a fixed pool of
 * sprites onto them. hide only changes flags and visibility, so the last path and points stay
 * stored until the next trace.
 */
#include "game/play/AimGuide.h"

#include "engine/core/Ref.h"
#include "game/board/Bubble.h"
#include "game/board/BubbleGrid.h"
#include "game/board/Layout.h"
#include "game/play/BubbleLayer.h"
#include "game/present/AssetsHelper.h"

AimGuide* AimGuide::create() {
    return reef::initialised(new AimGuide());
}

bool AimGuide::init() {
    if (!reef::Node::init()) {
        return false;
    }
    setVisible(false);
    batch = AssetsHelper::getSBN();
    if (!batch) {
        // Without its pictures the guide still traces, and shows nothing.
        return true;
    }
    addChild(batch.get());
    for (size_t i = 0; i < MAX_DOTS; ++i) {
        reef::Sprite* dot = reef::Sprite::createWithSpriteFrameName(DOT_FRAME);
        if (dot == nullptr) {
            // A shorter pool is fine: redraw goes by the number of sprites, so surplus points are
            // just not drawn.
            break;
        }
        dot->setVisible(false);
        batch->addChild(dot);
        dotSprites.emplace_back(dot);
    }
    ring = reef::Sprite::createWithSpriteFrameName(RING_FRAME);
    if (ring) {
        ring->setVisible(false);
        batch->addChild(ring.get());
    }
    return true;
}

void AimGuide::showShot(const BubbleLayer& board, BubbleTypes type, reef::Vec2 muzzle,
                        float ratio) {
    // The null test must come first, because boardAtRest dereferences the grid.
    if (board.getGrid() == nullptr || !boardAtRest(board)) {
        hide();
        return;
    }
    // The guide shows where the shot goes, not what it clears.
    path = board.traceShot(type, muzzle, ratio, false);
    shown = true;
    // Set before redraw, which reads it to decide whether the ring shows.
    marked = path.landed && path.creatureTurn < 0;
    placeDots(shownRoute());
    redraw(marked ? Bubble::gridCenter(path.column, path.row, board.getGrid()->getGridMode())
                  : reef::Vec2());
    setVisible(true);
}

void AimGuide::hide() {
    shown = false;
    marked = false;
    setVisible(false);
}

bool AimGuide::getMarkedCell(int& column, int& row) const {
    if (!shown || !marked) {
        return false;
    }
    column = path.column;
    row = path.row;
    return true;
}

bool AimGuide::boardAtRest(const BubbleLayer& board) {
    const BubbleGrid& grid = *board.getGrid();
    // Squared to match distanceSquared: a tolerance of 0.5 is compared as 0.25.
    const float tolerance = REST_TOLERANCE * REST_TOLERANCE;
    for (const reef::RefPtr<Bubble>& bubble : grid.getAllBubbles()) {
        const reef::Sprite* sprite = bubble->getSprite();
        const reef::Vec2 home =
            Bubble::gridCenter(bubble->getColumn(), bubble->getRow(), grid.getGridMode());
        if (sprite != nullptr && sprite->getPosition().distanceSquared(home) > tolerance) {
            return false;
        }
    }
    return true;
}

std::vector<reef::Vec2> AimGuide::shownRoute() const {
    if (path.creatureTurn < 0) {
        return path.route;
    }
    // creatureTurn is an index into the route, and the extra 1 keeps that point: with 2, points 0,
    // 1 and 2 remain.
    return std::vector<reef::Vec2>(path.route.begin(), path.route.begin() + path.creatureTurn + 1);
}

void AimGuide::placeDots(const std::vector<reef::Vec2>& route) {
    dots.clear();
    // The first dot clears the bubble waiting in the gun.
    float next = static_cast<float>(Layout::BUBBLE_R) + DOT_GAP / 2;
    float walked = 0;
    for (size_t i = 1; i < route.size() && dots.size() < MAX_DOTS; ++i) {
        const reef::Vec2 from = route[i - 1];
        const float length = from.distance(route[i]);
        // Each segment starts with next already beyond walked, so one of zero length fails this
        // test and never reaches the division.
        while (next <= walked + length && dots.size() < MAX_DOTS) {
            const float t = (next - walked) / length;
            dots.push_back(from + (route[i] - from) * t);
            next += DOT_GAP;
        }
        walked += length;
    }
}

void AimGuide::redraw(reef::Vec2 ringCentre) {
    // Runs over the whole pool so that dots left from a longer earlier path are hidden.
    for (size_t i = 0; i < dotSprites.size(); ++i) {
        const bool used = i < dots.size();
        dotSprites[i]->setVisible(used);
        if (used) {
            dotSprites[i]->setPosition(dots[i]);
        }
    }
    if (ring) {
        ring->setVisible(marked);
        ring->setPosition(ringCentre);
    }
}
