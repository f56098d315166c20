#pragma once

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteBatchNode.h"
#include "engine/core/Types.h"
#include "game/board/GameEnums.h"
#include "game/play/ShotTracer.h"

class BubbleLayer;

// The aim guide: dots along the path a shot fired now would fly, off the walls, up to its first
// contact, and a ring on the cell it would land in. It is traced by the board's own flight and
// landing rules on the board as it stands, so it can only promise what the board shows now:
// it waits while the board's bubbles are still swaying back into their cells, and it stops at a
// creature without marking a cell, since creatures walk on and eggs step the board down when
// hit. A child of the board layer, drawn in its coordinates.
class AimGuide : public reef::Node {
public:
    // Pixels between two dots along the path, and from the muzzle to the first.
    static constexpr float DOT_GAP = 24.0f;
    // A flight that bounces between the walls for long shows this many dots at most.
    static constexpr size_t MAX_DOTS = 90;
    static constexpr const char* DOT_FRAME = "aim_dot.png";
    static constexpr const char* RING_FRAME = "aim_ring.png";
    // A board bubble this far from its cell centre is still moving.
    static constexpr float REST_TOLERANCE = 0.5f;

    static AimGuide* create();
    bool init() override;

    // Traces a shot of `type` fired from `muzzle` (on screen) with `ratio` over the board and
    // shows it; hides the guide while the board is not at rest.
    void showShot(const BubbleLayer& board, BubbleTypes type, reef::Vec2 muzzle, float ratio);
    void hide();

    // The cell the guide marks; false when it marks none (hidden, no landing, or a creature
    // comes first).
    bool getMarkedCell(int& column, int& row) const;
    // The traced shot behind what is shown.
    const ShotPath& getPath() const { return path; }
    // The dots shown, in board layer coordinates.
    const std::vector<reef::Vec2>& getDots() const { return dots; }
    // Whether the shown path ends at a creature.
    bool endsAtCreature() const { return shown && path.creatureTurn >= 0; }

protected:
    AimGuide() = default;

private:
    static bool boardAtRest(const BubbleLayer& board);
    // The route up to where the guide stops: the first creature, else the end of the flight.
    std::vector<reef::Vec2> shownRoute() const;
    void placeDots(const std::vector<reef::Vec2>& route);
    void redraw(reef::Vec2 ringCentre);

    // The dots and the ring are pictures of the bubble sheet, drawn in one batch.
    reef::RefPtr<reef::SpriteBatchNode> batch;
    std::vector<reef::RefPtr<reef::Sprite>> dotSprites;
    reef::RefPtr<reef::Sprite> ring;
    ShotPath path;
    std::vector<reef::Vec2> dots;
    bool shown = false;
    bool marked = false;
};
