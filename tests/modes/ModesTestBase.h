#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Types.h"
#include "game/board/GameEnums.h"
#include "game/host/RecordingHostActivity.h"
#include "game/modes/GameScene.h"
#include "game/module/GameSession.h"
#include "tests/engine-files/TempDir.h"

namespace reef {
class MenuItemSprite;
}

class Bubble;
class BubbleGrid;
class BubbleLayer;
class GameLayer;

// Each test is one launch of the game on the headless backend with the real assets, the real
// level files and a settings file of its own; the host records its calls and every request for
// an interstitial is answered with one, so the calls count the requests.
class ModesTestBase : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the game, then opens the mode's screen on the stored current level at once.
    void open(GameModes mode);
    // Stores a level of a mode as the current one and unlocks it, as the selection would.
    static void storeCurrentLevel(GameModes mode, int level);

    void frames(int count);
    void seconds(float time);
    void tap(reef::Vec2 at);
    void drag(reef::Vec2 from, reef::Vec2 to, int steps = 4);
    // Runs frames until the board layer has resolved the shot in flight.
    void untilResolved();

    GameScene* screen() const;
    GameLayer* game() const;
    BubbleLayer* board() const;
    BubbleGrid* grid() const;
    // Above the gun, far enough for a vertical shot.
    reef::Vec2 straightUp() const;

    // Empties the board of bubbles and creatures and fills its visible lowest row with bubbles
    // of the current bubble's colour, so that one vertical shot removes them all; the rows
    // above it are filled with another colour when one is given.
    void leaveOneRowForTheShot(BubbleTypes above = BUBBLE_NONE);
    // Clears the board with one shot and lets the result display finish.
    void winTheLevel();
    // Lets the board reach the dead line, the classical one by scrolling fast, the others by
    // stepping down, and lets the failed overlay pop in.
    void loseTheLevel();
    // Adds star props that were knocked off the board, as the board layer hands them over.
    void collectStars(int count);
    // Removes every bubble of the board and puts a single one into a cell.
    Bubble* putBubble(BubbleTypes type, int column, int row);
    // Presses the menu item of an overlay by its normal picture.
    bool pressItem(reef::Node* overlay, const char* frame);
    bool hasItem(reef::Node* overlay, const char* frame) const;
    bool isItemShown(reef::Node* overlay, const char* frame) const;
    // The menu item of an overlay by its normal picture; null when it has none.
    reef::MenuItemSprite* itemOf(reef::Node* overlay, const char* frame) const;

    int interstitials() const { return host.countCalls("showSpotAd"); }
    reef::Vec2 pauseButton() const;
    int logCount(const std::string& line) const;
    template <class T>
    T* shown() const;

    TempDir dir;
    reef::HeadlessBackend backend;
    std::optional<GameSession> session;
    RecordingHostActivity host;
    std::vector<std::string> logLines;

private:
    long liveAtStart = 0;
};

template <class T>
T* ModesTestBase::shown() const {
    reef::Scene* scene = reef::Director::getInstance().getRunningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    for (reef::Node* child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<T*>(child)) {
            return layer;
        }
    }
    return nullptr;
}
