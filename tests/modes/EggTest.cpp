/*
 * Hits a tortoise egg three times and follows how far the board steps down. Each hit costs one
 * row, and the third also breaks the egg and takes its sprite off the game layer. The two modes
 * differ in how a step is measured and in when the last one comes, before or after the breaking,
 * so both are described by the case.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/core/Sprite.h"
#include "game/board/Animal.h"
#include "game/board/BubbleGrid.h"
#include "game/board/Layout.h"
#include "game/modes/ArcadeGameLayer.h"
#include "game/modes/ArcadeScene.h"
#include "game/modes/GameLayer.h"
#include "game/modes/SceneRouter.h"
#include "game/play/BubbleLayer.h"
#include "tests/modes/ModesTestBase.h"

namespace {

struct EggCase {
    const char* name;
    GameModes mode;
    int level;
    // The puzzle board steps down as the egg starts to break, the arcade one when it has broken.
    bool stepsBeforeBreaking;
};

}  // namespace

class EggTest : public ModesTestBase, public ::testing::WithParamInterface<EggCase> {
protected:
    void SetUp() override {
        ModesTestBase::SetUp();
        const EggCase c = GetParam();
        if (c.mode == MODE_PUZZLE) {
            storeCurrentLevel(MODE_PUZZLE, c.level);
            open(MODE_PUZZLE);
        } else {
            // A run that got as far as the level, with that level's creatures.
            open(MODE_ARCADE);
            // Saves the wanted level into the run, then a new scene loads it; two frames let the
            // replacement take place.
            dynamic_cast<ArcadeGameLayer*>(game())->save(c.level);
            SceneRouter::replace(ArcadeScene::scene(), 0);
            frames(2);
        }
        // Taken only once the final scene is up, as the baseline for counting arcade steps.
        firstRow = grid()->getRealRow();
    }
    Animal* egg() const {
        // Returns the first egg found, or null when the level has none, which the test asserts
        // against.
        for (const reef::RefPtr<Animal>& animal : grid()->getAnimals()) {
            if (animal->getType() == ANIMAL_TORTOISE_EGG) {
                return animal.get();
            }
        }
        return nullptr;
    }
    // How many rows the board has stepped down since the start.
    int steps() const {
        if (GetParam().mode == MODE_PUZZLE) {
            // The integer division counts finished steps only: an offset of two and a half row
            // gaps gives 2.
            return static_cast<int>(board()->getBoardOffset()) / Layout::ROW_GAP;
        }
        return grid()->getRealRow() - firstRow;
    }

    int firstRow = 0;
};

TEST_P(EggTest, EachHitStepsTheBoardDownAndTheThirdBreaksTheEgg) {
    Animal* hit = egg();
    ASSERT_NE(hit, nullptr);
    // The reference keeps the sprite alive past the breaking, so its parent can still be asked for
    // at the end.
    reef::RefPtr<reef::Sprite> sprite = hit->getSprite();
    ASSERT_EQ(sprite->getParent(), game());
    const int start = steps();

    // A hit returns false while the egg holds and true when it breaks.
    EXPECT_FALSE(hit->collision());
    seconds(0.5f);
    EXPECT_EQ(steps(), start + 1);
    EXPECT_FALSE(hit->collision());
    seconds(0.5f);
    EXPECT_EQ(steps(), start + 2);

    EXPECT_TRUE(hit->collision());
    frames(1);
    // One frame after the third hit the puzzle board has made its third step and the arcade board
    // has not; two seconds later both stand at three.
    EXPECT_EQ(steps(), start + (GetParam().stepsBeforeBreaking ? 3 : 2));
    seconds(2.0f);
    EXPECT_EQ(steps(), start + 3);
    EXPECT_EQ(sprite->getParent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Modes, EggTest,
                         ::testing::Values(EggCase{"Puzzle", MODE_PUZZLE, 123, true},
                                           EggCase{"Arcade", MODE_ARCADE, 8, false}),
                         [](const ::testing::TestParamInfo<EggCase>& info) {
                             return std::string(info.param.name);
                         });
