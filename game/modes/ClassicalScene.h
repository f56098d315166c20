#pragma once

#include "game/modes/NumberedLevelScene.h"

// The screen of one classical level.
class ClassicalScene : public NumberedLevelScene {
public:
    static constexpr float FAILED_DELAY_PER_ROW = 0.05f;

    static ClassicalScene* create();
    // A new engine scene holding a new classical screen for the current classical level.
    static reef::Scene* scene();
    ~ClassicalScene() override;

protected:
    const char* logName() const override { return "ClassicalScene"; }
    ModeRules rules() const override;
    int readCurrentLevel() const override;
    void storeCurrentLevel(int value) const override;
    void unlockLevel(int value) const override;
    void storeMaxSeason(int season) const override;
    bool isUnlocked(int value) const override;
    reef::Scene* newScene() const override { return scene(); }
    GameLayer* createGameLayer(BubbleGrid* board) override;
    void addFailedContent(reef::Node* bg, reef::Node* title) override;

private:
    ClassicalScene() = default;
};
