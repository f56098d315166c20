#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Types.h"
#include "game/board/BubbleContainers.h"
#include "game/board/GameEnums.h"

namespace reef {
class Action;
class Node;
class Sprite;
}  // namespace reef

class BubbleGrid;

// One bubble of the game, wherever it is: on the board, in flight, in the shooter or falling.
// It couples its sprite (and the sprite of a carried prop) with the state the board works on.
class Bubble : public reef::Ref {
public:
    // A new bubble holding the sprite, at the sprite's current position; autoreleased.
    static Bubble* createBySprite(reef::Sprite* sprite, BubbleTypes type);
    // A new bubble holding the sprite at the given logical position (the sprite is not moved).
    static Bubble* createBySprite(reef::Sprite* sprite, const reef::Vec2& position,
                                  BubbleTypes type);

    ~Bubble() override;

    // Creation number: the stable order of bubbles in sets.
    uint64_t getSerial() const { return serial; }

    reef::Sprite* getSprite() const { return sprite.get(); }
    reef::Sprite* getPropsSprite() const { return propsSprite.get(); }
    BubbleTypes getType() const { return type; }
    PropsTypes getProps() const { return props; }

    float getPositionX() const { return positionX; }
    float getPositionY() const { return positionY; }
    reef::Vec2 getPosition() const { return reef::Vec2{positionX, positionY}; }
    // Sets the logical position and moves the bubble's sprites there.
    void setPosition(float x, float y);
    void setPosition(const reef::Vec2& position);
    // Sets only the logical position, while an action still moves the sprites.
    void setLazyPosition(const reef::Vec2& position);

    float getVelocityX() const { return velocityX; }
    float getVelocityY() const { return velocityY; }
    void setVelocityX(float v) { velocityX = v; }
    void setVelocityY(float v) { velocityY = v; }
    // Aims the bubble: ratio is the horizontal part of the unit aim direction (-1 to 1).
    void setRatio(float ratio);

    int getColumn() const { return column; }
    int getRow() const { return row; }
    int getLastColumn() const { return lastColumn; }
    int getLastRow() const { return lastRow; }
    void setColumn(int c) { column = c; }
    void setRow(int r) { row = r; }
    void setCell(int c, int r) {
        column = c;
        row = r;
    }

    bool isJumpVisited() const { return jumpVisited; }
    void setJumpVisited(bool v) { jumpVisited = v; }
    bool isLanded() const { return landed; }
    void setLanded(bool v) { landed = v; }
    bool isRemoved() const { return removed; }
    void setRemoved(bool v) { removed = v; }
    bool isBounced() const { return bounced; }
    void setBounced(bool v) { bounced = v; }
    bool isHitAnimal() const { return hitAnimal; }
    void setHitAnimal(bool v) { hitAnimal = v; }
    bool isBlackened() const { return blackened; }
    void setBlackened(bool v) { blackened = v; }

    // Gives the bubble a prop and its sprite (placed on the bubble, not attached anywhere).
    void setProps(PropsTypes newProps, reef::Sprite* newPropsSprite);
    // Adds the bubble sprite at order z and a prop sprite at z + 1.
    void attachToNode(reef::Node* parent, int z);
    void removeFromNode(reef::Node* parent, bool cleanup);
    // Runs the action on the bubble sprite and an independent copy on the prop sprite.
    void runActionAndProps(reef::Action* action);

    // Grid geometry.
    int getGridIndex() const;
    static int gridIndex(int column, int row);
    static bool isLongRow(int row, int mode);
    // Centre of a cell on the board, in screen pixels.
    static reef::Vec2 gridCenter(int column, int row, int mode);
    // The neighbour cell in a direction; false when it lies outside the board.
    static bool neighborCell(int column, int row, int mode, Directions dir, int& outColumn,
                             int& outRow);
    // The snapping rule: the cell of the logical position, remembering the previous cell.
    void calCurrentGridPosition(GridModes mode);
    void moveToGrid(GridModes mode);
    // The indices of the neighbour cells inside the board, in the order of `neighborCell`.
    struct NeighborCells {
        std::array<int, 6> indices{};
        size_t count = 0;
        const int* begin() const { return indices.data(); }
        const int* end() const { return indices.data() + count; }
    };
    static NeighborCells neighborCells(int column, int row, int mode);
    // The bubbles in the neighbour cells, in the order the depth-first searches visit them;
    // borrowed from the board, which keeps them while it is not changed.
    struct Neighbors {
        std::array<Bubble*, 6> bubbles{};
        size_t count = 0;
        Bubble* const* begin() const { return bubbles.data(); }
        Bubble* const* end() const { return bubbles.data() + count; }
    };
    Neighbors getNeighbors(const BubbleGrid* grid) const;
    BubbleList getNeighborBubbles(const BubbleGrid* grid) const;
    void getNeighborBubbles(const BubbleGrid* grid, NeighborMap& map) const;
    // The shock wave around a bubble that landed without clearing anything.
    void strikeNeighborBubbles(const BubbleGrid* grid);

    // One flight step: move, bounce off creatures and walls, snap to a cell.
    void update(float dt, float offset, BubbleGrid* grid);
    // Bounce test against one creature's sprite; true when a velocity component was reversed.
    bool reflectBubble(reef::Sprite* animalSprite, int offset);
    // Contact with any bubble of the list that has a sprite.
    bool checkCollision(const BubbleList& bubbles) const;
    bool isCollide(const Bubble* other) const;

private:
    Bubble(reef::Sprite* sprite, const reef::Vec2& position, BubbleTypes type);
    void moveSprites();
    void bounceOffAnimals(BubbleGrid* grid, float offset);
    void bounceOffWalls();

    static inline uint64_t nextSerial = 0;

    uint64_t serial;
    reef::RefPtr<reef::Sprite> sprite;
    reef::RefPtr<reef::Sprite> propsSprite;
    float positionX = 0;
    float positionY = 0;
    float velocityX = 0;
    float velocityY = 0;
    BubbleTypes type;
    int column = 0;
    int row = 0;
    int lastColumn = 0;
    int lastRow = 0;
    bool jumpVisited = false;
    bool landed = false;
    bool removed = false;
    bool bounced = false;
    bool hitAnimal = false;
    bool blackened = false;
    PropsTypes props = PROPS_NONE;
};
