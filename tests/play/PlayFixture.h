#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/EngineSession.h"
#include "engine/core/RefPtr.h"
#include "game/board/BubbleGrid.h"
#include "game/play/BoardPlayDriver.h"
#include "tests/ModeName.h"

// Every board-play test runs the real engine frame by frame on the headless backend, at the
// design metrics, with the generated sheets, fonts and sounds, and checks
// that nothing it made outlives it.
class PlayFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A board written as text, one string per row from row 0 down, one token per cell separated
    // by spaces: a-h the colours, k ink, B bomb, L laser, W the colour bubble, '.' empty; a
    // token may end with a prop: '*' star, 'T' thunder, 'U' push-up, 'D' pull-down, 'X' double.
    // Long rows have 8 tokens, short rows 7. downCount 7 and a high arcade target by default.
    static BubbleGrid* makeBoard(const std::vector<std::string>& rows);
    // Puts a bubble into a cell of the driver's board, drawn by its board layer.
    Bubble* putBubble(BubbleTypes type, int column, int row, PropsTypes props = PROPS_NONE);
    BoardPlayDriver& play(GameModes mode, BubbleGrid* board);

    static BubbleTypes typeOf(char letter);
    // The letter of the bubble in a cell, '.' when empty.
    char cell(int column, int row) const;
    // Cells "c,r" of the board holding bubbles, in cell order.
    std::vector<std::string> occupiedCells() const;
    // Children of the board layer drawn at a z order.
    std::vector<reef::Node*> layerChildrenAt(int z) const;
    // The texts of the score labels shown by the board layer.
    std::vector<std::string> labelTexts(int z) const;
    // The sounds played since the last call, by file name.
    std::vector<std::string> takeSounds();

    std::unique_ptr<reef::HeadlessBackend> backend;
    std::optional<reef::EngineSession> engine;
    std::unique_ptr<BoardPlayDriver> driver;

private:
    void loadFrames();
    long liveAtStart = 0;
    std::string dataDir;
};

// Fires one bubble and runs frames until the board layer has resolved it.
#define FIRE_AND_RESOLVE(type, ratio)                                                \
    do {                                                                             \
        ASSERT_NE(driver->fire((type), (ratio)), nullptr);                           \
        ASSERT_LT(driver->stepUntilResolved(), BoardPlayDriver::RESOLVE_STEP_LIMIT); \
    } while (0)
