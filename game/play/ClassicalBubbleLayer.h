#pragma once

#include "game/play/BubbleLayer.h"

// The classical board: it creeps down at the level's speed, slides down two rows when it has
// been cleared too high, and is won by clearing it. Laser, bomb and colour bubbles and all
// props act here.
class ClassicalBubbleLayer : public BubbleLayer {
public:
    // The board starts with its lowest row where row 3 sits at home.
    static constexpr int START_ROW = 3;
    // The intro slide starts this many rows lower.
    static constexpr int INTRO_ROWS = 8;
    static constexpr float FROZEN_STEP = 0.05f;
    static constexpr int SLIDE_TAG = 301;

    static ClassicalBubbleLayer* create();
    bool init() override;

    bool isAutoMoving() const { return autoMoving; }
    bool isDoubleScore() const { return doubleScore; }
    void moveBubblesToLineCallback();

protected:
    const BoardRules& boardRules() const override;
    bool beforeFlights(float dt) override;
    float screenBottom() const override { return boardOffset; }
    void judgeMoveDown() override;
    int countJumpScore(int i) const override;
    int countFallScore(int j) const override;
    unsigned countCombScore(int c) const override;
    void boardPushedUp() override;
    void boardPulledDown() override;
    void onLevelDataReady() override;

private:
    ClassicalBubbleLayer() = default;
    // The scroll, at the start of every frame's flight work.
    void stepDown(float dt);
    // Moves the layer to (0, -boardOffset) in SLIDE_TIME with the scroll paused meanwhile.
    void slideToOffset();

    bool autoMoving = true;
};
