#include "game/play/AimGuide.h"

#include <cmath>

#include "engine/core/Sprite.h"
#include "game/board/Bubble.h"
#include "game/board/BubbleGrid.h"
#include "game/board/Layout.h"
#include "game/play/BubbleLayer.h"

namespace {
constexpr float FULL_TURN_RADIANS = 6.2831853f;
// A dark rim under a light core, so the guide reads over light and dark bubbles alike.
constexpr reef::Color4F GUIDE_RIM(0.03f, 0.12f, 0.2f, 0.75f);
constexpr reef::Color4F GUIDE_CORE(1.0f, 1.0f, 1.0f, 0.95f);
}  // namespace

AimGuide* AimGuide::create() {
    auto* guide = new AimGuide();
    if (!guide->init()) {
        guide->release();
        return nullptr;
    }
    guide->autorelease();
    return guide;
}

bool AimGuide::init() {
    if (!reef::Node::init()) {
        return false;
    }
    canvas = reef::DrawNode::create();
    addChild(canvas.get());
    setVisible(false);
    return true;
}

void AimGuide::showShot(const BubbleLayer& board, BubbleTypes type, reef::Vec2 muzzle,
                        float ratio) {
    if (board.getGrid() == nullptr || !boardAtRest(board)) {
        hide();
        return;
    }
    path = board.traceShot(type, muzzle, ratio);
    shown = true;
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
        while (next <= walked + length && dots.size() < MAX_DOTS) {
            const float t = (next - walked) / length;
            dots.push_back(from + (route[i] - from) * t);
            next += DOT_GAP;
        }
        walked += length;
    }
}

void AimGuide::redraw(reef::Vec2 ringCentre) {
    canvas->clear();
    for (const reef::Vec2& dot : dots) {
        canvas->drawDot(dot, DOT_RADIUS + DOT_RIM, GUIDE_RIM);
        canvas->drawDot(dot, DOT_RADIUS, GUIDE_CORE);
    }
    if (!marked) {
        return;
    }
    const float step = FULL_TURN_RADIANS / RING_PIECES;
    for (const auto& [width, colour] : {std::pair{RING_WIDTH + 2 * DOT_RIM, GUIDE_RIM},
                                        std::pair{RING_WIDTH, GUIDE_CORE}}) {
        for (int i = 0; i < RING_PIECES; ++i) {
            const reef::Vec2 from(ringCentre.x + RING_RADIUS * std::cos(step * i),
                                  ringCentre.y + RING_RADIUS * std::sin(step * i));
            const reef::Vec2 to(ringCentre.x + RING_RADIUS * std::cos(step * (i + 1)),
                                ringCentre.y + RING_RADIUS * std::sin(step * (i + 1)));
            canvas->drawSegment(from, to, width / 2, colour);
        }
    }
}
