#pragma once

#include "game/play/BubbleLayer.h"

// The arcade board: it never shifts; a new row appears at the top every few shots and the
// level is won when the run's score reaches the level's target. Laser and bomb bubbles and all
// props act here; the double score and the counters live in the saved arcade run.
class ArcadeBubbleLayer : public BubbleLayer {
public:
    static constexpr float FROZEN_STEP = 0.07f;

    static ArcadeBubbleLayer* create();
    bool init() override;

    void goUp() override;
    void goDown() override;
    void save() override;

protected:
    const BoardRules& boardRules() const override;
    void judgeMoveDown() override;
    bool isLevelWon() const override;
    int countJumpScore(int i) const override;
    int countFallScore(int j) const override;
    unsigned countCombScore(int c) const override;
    void refreshAfterResolution() override {}
    void afterResolution() override;
    void finishResolution() override;
    void collectStar(reef::Sprite*) override {}
    void armDoubleScore() override;
    void boardPushedUp() override;

private:
    ArcadeBubbleLayer() = default;
};
