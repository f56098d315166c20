/*
 * Moves a flying bubble, bounces it off walls and creatures, and maps its position to a cell of a
 * board whose long and short rows alternate. Each update advances the position, handles the
 * bounces, moves the sprites and then works out the cell; moveToGrid can later snap the bubble to
 * that cell's centre. The position lives both in the bubble's own fields and in its sprites, and
 * the collision tests read the sprites. Neighbour lookups depend on the grid mode, which decides
 * which rows are long.
 */
#include "game/board/Bubble.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Action.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "game/board/Animal.h"
#include "game/board/BubbleGrid.h"
#include "game/board/BubbleUtils.h"
#include "game/board/Layout.h"

namespace {

constexpr Directions ALL_DIRECTIONS[] = {DIR_TOP_LEFT, DIR_TOP_RIGHT,   DIR_LEFT,
                                         DIR_RIGHT,    DIR_BOTTOM_LEFT, DIR_BOTTOM_RIGHT};

}  // namespace

Bubble* Bubble::createBySprite(reef::Sprite* sprite, BubbleTypes type) {
    // Without a sprite the bubble starts at 0, 0. Such a bubble can still have a cell, but update
    // does not move it.
    const reef::Vec2 position = sprite != nullptr ? sprite->getPosition() : reef::Vec2{0, 0};
    return createBySprite(sprite, position, type);
}

Bubble* Bubble::createBySprite(reef::Sprite* sprite, const reef::Vec2& position, BubbleTypes type) {
    auto* bubble = new Bubble(sprite, position, type);
    return reef::autoreleased(bubble);
}

Bubble::Bubble(reef::Sprite* s, const reef::Vec2& position, BubbleTypes t)
    : serial(nextSerial++), sprite(s), positionX(position.x), positionY(position.y), type(t) {}

Bubble::~Bubble() = default;

void Bubble::setPosition(float x, float y) {
    positionX = x;
    positionY = y;
    moveSprites();
}

void Bubble::setPosition(const reef::Vec2& position) {
    setPosition(position.x, position.y);
}

// Changes only the fields. The sprites stay behind until moveSprites runs, and until then
// isCollide still sees the old place.
void Bubble::setLazyPosition(const reef::Vec2& position) {
    positionX = position.x;
    positionY = position.y;
}

void Bubble::moveSprites() {
    if (sprite) {
        sprite->setPosition(positionX, positionY);
    }
    if (props != PROPS_NONE && propsSprite) {
        propsSprite->setPosition(positionX, positionY);
    }
}

// The ratio is the horizontal share of a fixed speed, and the vertical part follows from
// Pythagoras: 0.6 gives 0.6 of the speed sideways and 0.8 upwards. A negative ratio flies left,
// and the vertical part is never negative.
void Bubble::setRatio(float ratio) {
    const float speed = Layout::BUBBLE_VELOCITY;
    velocityX = speed * ratio;
    // A ratio a hair beyond 1 must not make the root of a negative number.
    velocityY = std::sqrt(std::max(0.0f, speed * speed - velocityX * velocityX));
}

// The previous props sprite is not taken off its parent here, so an attached one has to be removed
// before it is replaced.
void Bubble::setProps(PropsTypes newProps, reef::Sprite* newPropsSprite) {
    props = newProps;
    propsSprite.reset(newPropsSprite);
    if (propsSprite && sprite) {
        propsSprite->setPosition(sprite->getPosition());
    }
}

void Bubble::attachToNode(reef::Node* parent, int z) {
    if (parent == nullptr) {
        return;
    }
    if (sprite) {
        parent->addChild(sprite.get(), z);
    }
    if (props != PROPS_NONE && propsSprite) {
        // One level higher, so the props are drawn over the bubble.
        parent->addChild(propsSprite.get(), z + 1);
    }
}

void Bubble::removeFromNode(reef::Node* parent, bool cleanup) {
    if (parent == nullptr) {
        return;
    }
    if (sprite) {
        parent->removeChild(sprite.get(), cleanup);
    }
    if (props != PROPS_NONE && propsSprite) {
        parent->removeChild(propsSprite.get(), cleanup);
    }
}

void Bubble::runActionAndProps(reef::Action* action) {
    if (action == nullptr) {
        return;
    }
    // The copy is taken first: running the action may start it on the bubble sprite.
    reef::RefPtr<reef::Action> copy;
    // Each sprite needs an action object of its own, so the props sprite gets the clone and the
    // bubble sprite the original.
    if (props != PROPS_NONE && propsSprite) {
        copy.reset(action->clone());
    }
    if (sprite) {
        sprite->runAction(action);
    }
    if (copy) {
        propsSprite->runAction(copy.get());
    }
}

int Bubble::gridIndex(int c, int r) {
    // Short rows use the stride of a long row too, so the index does not depend on the grid mode.
    // With 10 columns, for example, column 3 of row 2 would be 23.
    return c + r * Layout::LONG_COL_NUM;
}

int Bubble::getGridIndex() const {
    return gridIndex(column, row);
}

bool Bubble::isLongRow(int r, int mode) {
    // With mode 0 the even rows are long, with mode 1 the odd ones.
    return (r + mode) % 2 == 0;
}

// Rows count downwards from the top, so y falls as r grows. The two kinds of row differ only in
// the x of their first column.
reef::Vec2 Bubble::gridCenter(int c, int r, int mode) {
    const int x0 = isLongRow(r, mode) ? Layout::COL_ODD_MIN_X : Layout::COL_EVEN_MIN_X;
    const int x = x0 + c * Layout::BUBBLE_D;
    const int y = Layout::ROW_MAX_Y - r * Layout::ROW_GAP;
    return reef::Vec2{static_cast<float>(x), static_cast<float>(y)};
}

// On false the outputs are left untouched. As an example, the upper neighbours of column 3 in row
// 2 are columns 2 and 3 of row 1 if row 2 is long, and columns 3 and 4 if it is short.
bool Bubble::neighborCell(int c, int r, int mode, Directions dir, int& outColumn, int& outRow) {
    const bool longRow = isLongRow(r, mode);
    // Upper and lower neighbours of a long row are columns c - 1 and c of the short rows
    // around it; those of a short row are columns c and c + 1 of the long rows.
    const int leftOfPair = longRow ? c - 1 : c;
    int nc = c;
    int nr = r;
    switch (dir) {
        case DIR_TOP_LEFT:
            nc = leftOfPair;
            nr = r - 1;
            break;
        case DIR_TOP_RIGHT:
            nc = leftOfPair + 1;
            nr = r - 1;
            break;
        case DIR_LEFT:
            nc = c - 1;
            break;
        case DIR_RIGHT:
            if (c >= Layout::COL_MAX_POS) {
                return false;
            }
            nc = c + 1;
            break;
        case DIR_BOTTOM_LEFT:
            nc = leftOfPair;
            nr = r + 1;
            break;
        case DIR_BOTTOM_RIGHT:
            nc = leftOfPair + 1;
            nr = r + 1;
            break;
    }
    if (nc < 0 || nc > Layout::COL_MAX_POS || nr < 0 || nr > Layout::ROW_MAX_POS) {
        return false;
    }
    outColumn = nc;
    outRow = nr;
    return true;
}

void Bubble::calCurrentGridPosition(GridModes mode) {
    // Counts row gaps down from the top edge: 2.4 gaps below it is row 2. A bubble above the edge
    // gives a negative number and stays in row 0.
    const float rowBand =
        (static_cast<float>(Layout::BOUND_Y_MAX) - positionY) / static_cast<float>(Layout::ROW_GAP);
    // Clamped in float first: a bubble far off the board must not overflow the integer.
    const float rowFloor = std::floor(rowBand);
    int r = 0;
    // Negated so that NaN also lands on the limit instead of reaching the cast.
    if (!(rowFloor < static_cast<float>(Layout::ROW_MAX_POS))) {
        r = Layout::ROW_MAX_POS;
    } else if (rowFloor > 0.0f) {
        r = static_cast<int>(rowFloor);
    }
    // p is 0 for a long row and 1 for a short one, whose cells start half a bubble further right.
    // At 3.3 diameters from the left wall, a long row gives column 3, while a short one gives 2.8
    // and so column 2.
    const int p = (r + mode) % 2;
    const float colBand = (positionX - static_cast<float>(Layout::BOUND_X_MIN)) /
                              static_cast<float>(Layout::BUBBLE_D) -
                          0.5f * static_cast<float>(p);
    const float colFloor = std::floor(colBand);
    int c = 0;
    if (!(colFloor < static_cast<float>(Layout::COL_MAX_POS))) {
        // A short row ends one column earlier than a long one.
        c = Layout::COL_MAX_POS - p;
    } else if (colFloor > 0.0f) {
        c = static_cast<int>(colFloor);
    }
    // The previous cell is recorded only on a real change, so it stays the last different cell
    // however many updates pass within one cell.
    if (c != column || r != row) {
        lastColumn = column;
        lastRow = row;
        column = c;
        row = r;
    }
}

// Uses the stored cell, so calCurrentGridPosition must have run with the same mode, or the bubble
// snaps to an outdated place.
void Bubble::moveToGrid(GridModes mode) {
    setPosition(gridCenter(column, row, mode));
}

void Bubble::getNeighborBubbles(const BubbleGrid* grid, NeighborMap& map) const {
    if (grid == nullptr) {
        return;
    }
    for (Directions dir : ALL_DIRECTIONS) {
        int nc = 0;
        int nr = 0;
        if (neighborCell(column, row, grid->getGridMode(), dir, nc, nr)) {
            // An empty cell on the board is entered as null, while a direction off the board gets
            // no entry, so readers have to check the pointer.
            map[dir] = reef::RefPtr<Bubble>(grid->get(gridIndex(nc, nr)));
        }
    }
}

Bubble::NeighborCells Bubble::neighborCells(int column, int row, int mode) {
    NeighborCells found;
    // Searches over the board ask for neighbours hundreds of times a shot, so the cells are
    // worked out here in their listed order (those of `neighborCell`), into an array on the
    // stack, rather than per direction into a map or a list on the heap.
    const bool longRow = isLongRow(row, mode);
    const int pair = longRow ? column - 1 : column;
    const int up = row - 1;
    const int down = row + 1;
    // Appends the cell if it lies on the board. Each branch below calls this at most six times.
    auto take = [&](int c, int r) {
        if (c < 0 || c > Layout::COL_MAX_POS || r < 0 || r > Layout::ROW_MAX_POS) {
            return;
        }
        found.indices[found.count++] = gridIndex(c, r);
    };
    if (!longRow) {
        // Left; then, short of the right edge: right, top left, top right, bottom left, bottom
        // right.
        take(column - 1, row);
        // At the last column index a short row gets only its left neighbour.
        if (column < Layout::COL_MAX_POS) {
            take(column + 1, row);
            take(pair, up);
            take(pair + 1, up);
            take(pair, down);
            take(pair + 1, down);
        }
    } else if (column >= 1) {
        // Right, left, top right, top left, bottom right, bottom left.
        take(column + 1, row);
        take(column - 1, row);
        take(pair + 1, up);
        take(pair, up);
        take(pair + 1, down);
        take(pair, down);
    } else {
        // Right, top right, bottom right.
        take(column + 1, row);
        // In column 0 pair is -1, so pair + 1 is column 0 of the short rows around it. For row 4
        // the result is column 1 of row 4, then column 0 of rows 3 and 5.
        take(pair + 1, up);
        take(pair + 1, down);
    }
    return found;
}

Bubble::Neighbors Bubble::getNeighbors(const BubbleGrid* grid) const {
    Neighbors found;
    if (grid == nullptr) {
        return found;
    }
    // Keeps the order of neighborCells and leaves out empty cells, unlike the map version.
    for (int index : neighborCells(column, row, grid->getGridMode())) {
        if (Bubble* bubble = grid->get(index)) {
            found.bubbles[found.count++] = bubble;
        }
    }
    return found;
}

BubbleList Bubble::getNeighborBubbles(const BubbleGrid* grid) const {
    const Neighbors near = getNeighbors(grid);
    return BubbleList(near.begin(), near.end());
}

// Strikes the direct neighbours first, then the neighbours of each of them. The second rings
// overlap, so strikeSecondBubbles can be given the same bubble several times, including direct
// neighbours and this bubble itself.
void Bubble::strikeNeighborBubbles(const BubbleGrid* grid) {
    NeighborMap first;
    getNeighborBubbles(grid, first);
    BubbleUtils::strikeBubbles(first);
    for (const auto& entry : first) {
        if (!entry.second) {
            continue;
        }
        NeighborMap second;
        entry.second->getNeighborBubbles(grid, second);
        BubbleUtils::strikeSecondBubbles(second);
    }
}

void Bubble::update(float dt, float offset, BubbleGrid* grid) {
    if (!sprite) {
        return;
    }
    // Caps the step, so after a slow frame the bubble moves less far instead of leaping over a
    // creature or a wall.
    const float t = std::min(Layout::ANIMATION_INTERVAL_MIN, dt);
    positionX += velocityX * t;
    positionY += velocityY * t;
    if (grid != nullptr) {
        // Runs before moveSprites, so the creature test sees the sprite where the last step left
        // it, while the wall test below uses the new position.
        bounceOffAnimals(grid, offset);
    }
    bounceOffWalls();
    // Reaching the top, shifted by offset, only raises the flag; the velocity stays as it is.
    if (positionY >= static_cast<float>(Layout::BOUND_Y_MAX) + offset) {
        bounced = true;
    }
    moveSprites();
    calCurrentGridPosition(grid != nullptr ? grid->getGridMode() : GRID_LONG_TOP);
}

void Bubble::bounceOffAnimals(BubbleGrid* grid, float offset) {
    std::vector<reef::RefPtr<Animal>> destroyed;
    // A copy of the list: a creature's hit handler may change the board's list.
    const std::vector<reef::RefPtr<Animal>> animals = grid->getAnimals();
    for (const auto& animal : animals) {
        if (animal->getSprite() == nullptr ||
            !reflectBubble(animal->getSprite(), static_cast<int>(offset))) {
            continue;
        }
        // Only the first creature struck takes a hit. Once hitAnimal is set, further creatures
        // still turn the bubble but lose no hits.
        if (!hitAnimal && animal->collision()) {
            destroyed.push_back(animal);
        }
        bounced = true;
        hitAnimal = true;
    }
    // Removal waits until each creature has been tested, and the references in destroyed hold the
    // creatures until then.
    for (const auto& animal : destroyed) {
        grid->removeAnimal(animal.get());
    }
}

void Bubble::bounceOffWalls() {
    const int centre = static_cast<int>(positionX);
    // Only the leading edge is tested, so a bubble that has just turned does not turn again at the
    // same wall. With radius 20 and the right wall at 300, a centre at 282 moving right has its
    // edge at 302 and turns; the next test uses the left edge, near 262.
    const int edge = velocityX > 0 ? centre + Layout::BUBBLE_R : centre - Layout::BUBBLE_R;
    if (edge >= Layout::BOUND_X_MAX || edge <= Layout::BOUND_X_MIN) {
        velocityX = -velocityX;
        bounced = true;
    }
}

// Turns the bubble only if it is moving towards the side it touches. While the boxes still overlap
// after a bounce, the bubble is moving away, so the result is false and it does not flip back and
// forth.
bool Bubble::reflectBubble(reef::Sprite* animalSprite, int offset) {
    if (!sprite || animalSprite == nullptr) {
        return false;
    }
    // The creature's box is narrowed by this much on each side, so bubbles graze its edges.
    constexpr float INSET = 10.0f;
    const reef::Vec2 b = sprite->getPosition();
    const reef::Size bs = sprite->getContentSize();
    const reef::Rect box{reef::Vec2{b.x - bs.width / 2, b.y - bs.height / 2},
                         reef::Size{bs.width, bs.height}};
    const reef::Vec2 a = animalSprite->getPosition();
    const reef::Size as = animalSprite->getContentSize();
    // A creature 80 wide at x 200 spans 170 to 230 after the inset. The height is not narrowed,
    // and offset shifts the box vertically.
    const float left = a.x - as.width / 2 + INSET;
    const float right = left + (as.width - 2 * INSET);
    const float bottom = a.y - as.height / 2 + static_cast<float>(offset);
    const float top = bottom + as.height;
    const float edgeWidth = as.width - 2 * INSET;

    auto contains = [&](float x, float y) {
        return x >= box.getMinX() && x <= box.getMaxX() && y >= box.getMinY() && y <= box.getMaxY();
    };
    auto overlaps = [&](float x, float y, float w, float h) {
        return !(x > box.getMaxX() || x + w < box.getMinX() || y > box.getMaxY() ||
                 y + h < box.getMinY());
    };
    auto reverseX = [&]() {
        velocityX = -velocityX;
        return true;
    };
    auto reverseY = [&]() {
        velocityY = -velocityY;
        return true;
    };

    // Corners come before edges, and the first one inside the bubble's box decides. At the lower
    // left corner, velocity (3, 4) becomes (-3, 4), while (-3, 4) is already leaving sideways and
    // becomes (-3, -4).
    if (contains(left, bottom)) {
        return velocityX > 0 ? reverseX() : (velocityY > 0 ? reverseY() : false);
    }
    if (contains(right, bottom)) {
        return velocityX < 0 ? reverseX() : (velocityY > 0 ? reverseY() : false);
    }
    if (contains(left, top)) {
        return velocityX > 0 ? reverseX() : (velocityY < 0 ? reverseY() : false);
    }
    if (contains(right, top)) {
        return velocityX < 0 ? reverseX() : (velocityY < 0 ? reverseY() : false);
    }
    // No corner was inside, so the four sides are tried as strips one pixel thick. A bubble box
    // wholly within the creature meets none of them and passes on.
    if (overlaps(left, bottom, edgeWidth, 1)) {
        return velocityY > 0 ? reverseY() : false;
    }
    if (overlaps(left, top, edgeWidth, 1)) {
        return velocityY < 0 ? reverseY() : false;
    }
    if (overlaps(left, bottom, 1, as.height)) {
        return velocityX > 0 ? reverseX() : false;
    }
    if (overlaps(right, bottom, 1, as.height)) {
        return velocityX < 0 ? reverseX() : false;
    }
    return false;
}

bool Bubble::isCollide(const Bubble* other) const {
    if (other == nullptr || !sprite || other->getSprite() == nullptr) {
        return false;
    }
    const reef::Vec2 a = sprite->getPosition();
    const reef::Vec2 b = other->getSprite()->getPosition();
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    // The squared distance is compared directly, without a root, so the limit has to be a squared
    // distance as well. A distance exactly at the limit is no collision.
    return dx * dx + dy * dy < Layout::COLLIDE_MINIMUM_DISTANCE;
}

// The list should not hold this bubble, whose distance to itself is 0. An empty list gives false.
bool Bubble::checkCollision(const BubbleList& bubbles) const {
    return std::any_of(bubbles.begin(), bubbles.end(),
                       [this](const reef::RefPtr<Bubble>& b) { return isCollide(b.get()); });
}
