#include "game/play/ShotTracer.h"

#include <algorithm>
#include <limits>

#include "engine/core/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Sprite.h"
#include "game/board/Animal.h"
#include "game/board/Bubble.h"
#include "game/board/BubbleGrid.h"
#include "game/board/Layout.h"
#include "game/play/BubbleLayer.h"
#include "game/present/SpriteFactory.h"

ShotPath ShotTracer::trace(BubbleGrid& grid, const Setup& setup) {
    ShotPath path;
    const reef::RefPtr<Bubble> shot(SpriteFactory::product(setup.type, 0.0f, 0.0f));
    if (!shot) {
        return path;
    }
    // A creature only breaks under the first hit of a flight: marking the shot as having hit
    // one already keeps every creature as it is, while the bounces stay the same.
    shot->setHitAnimal(true);
    shot->setRatio(setup.ratio);
    shot->setPosition(setup.muzzle.x, setup.muzzle.y + setup.boardOffset);
    const bool laser = setup.laserEndsAtBounce && setup.type == BUBBLE_LASER;
    const float dt = reef::Director::getInstance().getAnimationInterval();
    BubbleSet knocked;
    path.route.push_back(shot->getPosition());
    while (path.steps < MAX_STEPS) {
        ++path.steps;
        const bool creature = meetsCreature(*shot, grid, setup.boardOffset);
        const reef::Vec2 velocity(shot->getVelocityX(), shot->getVelocityY());
        shot->update(dt, setup.boardOffset, &grid);
        if (velocity.x != shot->getVelocityX() || velocity.y != shot->getVelocityY()) {
            if (creature && path.creatureTurn < 0) {
                path.creatureTurn = static_cast<int>(path.route.size());
            }
            path.route.push_back(shot->getPosition());
        }
        if (shot->getPositionY() <= setup.screenBottom || (laser && shot->isBounced())) {
            break;
        }
        if (laser) {
            for (const reef::RefPtr<Bubble>& touched : brushedByLaser(grid, *shot, knocked)) {
                knocked.insert(touched);
                path.knocked.push_back(touched->getGridIndex());
            }
            continue;
        }
        if (touchesBoard(*shot, shot->getNeighborBubbles(&grid))) {
            chooseLandingCell(grid, *shot);
            path.landed = true;
            path.column = shot->getColumn();
            path.row = shot->getRow();
            path.position = shot->getPosition();
            if (!setup.withOutcome) {
                break;
            }
            path.cluster = groupAround(grid, *shot);
            if (path.cluster.size() + 1 >= BubbleLayer::CLUSTER_MIN) {
                path.falls = fallsWithout(grid, path.cluster);
            }
            break;
        }
    }
    if (path.route.back() != shot->getPosition()) {
        path.route.push_back(shot->getPosition());
    }
    // An ink bubble's sprite animates forever; its action would keep the sprite alive.
    shot->getSprite()->stopAllActions();
    return path;
}

bool ShotTracer::meetsCreature(Bubble& shot, const BubbleGrid& grid, float boardOffset) {
    // The step's own bounce test, asked ahead: it reverses the velocity, which is put back.
    const float vx = shot.getVelocityX();
    const float vy = shot.getVelocityY();
    bool met = false;
    for (const reef::RefPtr<Animal>& animal : grid.getAnimals()) {
        if (animal->getSprite() != nullptr &&
            shot.reflectBubble(animal->getSprite(), static_cast<int>(boardOffset))) {
            met = true;
        }
    }
    shot.setVelocityX(vx);
    shot.setVelocityY(vy);
    return met;
}

std::vector<int> ShotTracer::groupAround(BubbleGrid& grid, Bubble& shot) {
    // The cluster search marks the bubbles it visits; the marks come off again at once.
    BubbleSet group;
    shot.setJumpVisited(true);
    grid.checkJump(&shot, group);
    grid.resetCheckJumpBubbles();
    std::vector<int> cells;
    for (const reef::RefPtr<Bubble>& member : group) {
        if (member.get() != &shot) {
            cells.push_back(member->getGridIndex());
        }
    }
    return cells;
}

std::vector<int> ShotTracer::fallsWithout(const BubbleGrid& grid, const std::vector<int>& cleared) {
    const reef::RefPtr<BubbleGrid> rest(BubbleGrid::create());
    rest->setGridMode(grid.getGridMode());
    for (const reef::RefPtr<Bubble>& bubble : grid.getAllBubbles()) {
        if (std::find(cleared.begin(), cleared.end(), bubble->getGridIndex()) == cleared.end()) {
            rest->add(bubble.get());
        }
    }
    BubbleSet falling;
    rest->checkFallBubbles(falling);
    // The scratch board lets go of the real bubbles now, not at the end of the frame.
    rest->removeAllObjects(true);
    std::vector<int> cells;
    for (const reef::RefPtr<Bubble>& bubble : falling) {
        cells.push_back(bubble->getGridIndex());
    }
    std::sort(cells.begin(), cells.end());
    return cells;
}

bool ShotTracer::touchesBoard(const Bubble& bubble, const BubbleList& neighbours) {
    // The ceiling line of the board, in layer coordinates: not shifted by the board's offset.
    return bubble.checkCollision(neighbours) ||
           bubble.getPositionY() > static_cast<float>(Layout::BOUND_Y_MAX);
}

bool ShotTracer::isFreeCell(const BubbleGrid& grid, int column, int row) {
    const int columns =
        Bubble::isLongRow(row, grid.getGridMode()) ? Layout::LONG_COL_NUM : Layout::SHORT_COL_NUM;
    return row >= 0 && row < Layout::ROW_NUM && column >= 0 && column < columns &&
           !grid.contain(Bubble::gridIndex(column, row));
}

void ShotTracer::chooseLandingCell(const BubbleGrid& grid, Bubble& bubble) {
    if (!grid.contain(bubble.getGridIndex())) {
        return;
    }
    // The cell it came from was found before the board's last step, which may have turned its
    // row short since: it is taken only if it is still a free cell of the board as it is now.
    if (isFreeCell(grid, bubble.getLastColumn(), bubble.getLastRow())) {
        bubble.setCell(bubble.getLastColumn(), bubble.getLastRow());
        return;
    }
    // Both cells are taken (the bubble crossed two occupied cells in one step) or the one it
    // came from is gone: the free cell whose centre is nearest to the bubble, first in cell
    // order on a tie.
    const int mode = grid.getGridMode();
    float best = std::numeric_limits<float>::max();
    for (int r = 0; r < Layout::ROW_NUM; ++r) {
        const int columns =
            Bubble::isLongRow(r, mode) ? Layout::LONG_COL_NUM : Layout::SHORT_COL_NUM;
        for (int c = 0; c < columns; ++c) {
            const float d = Bubble::gridCenter(c, r, mode).distanceSquared(bubble.getPosition());
            if (d < best && isFreeCell(grid, c, r)) {
                best = d;
                bubble.setCell(c, r);
            }
        }
    }
}

BubbleList ShotTracer::brushedByLaser(const BubbleGrid& grid, const Bubble& laser,
                                      const BubbleSet& knocked) {
    BubbleList brushed;
    for (const reef::RefPtr<Bubble>& touched : laser.getNeighborBubbles(&grid)) {
        if (laser.isCollide(touched.get()) && knocked.count(touched) == 0) {
            brushed.push_back(touched);
        }
    }
    return brushed;
}
