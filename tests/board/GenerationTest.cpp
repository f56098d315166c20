/*
 * Checks how new bubbles are drawn: which colour, which special kind and which prop. A board maps
 * a drawn number to a skill through its ranges, and the factory turns that skill into a bubble
 * using the colour set and the excludes, the colours that already have a prop bubble. Some tests
 * call one of these stages directly, others go through the arcade draw and count results. The last
 * ones check how a board rebuilds both sets from its bubbles.
 */
#include <cstdlib>
#include <map>

#include "game/board/Bubble.h"
#include "game/board/BubbleGrid.h"
#include "game/board/GameUtils.h"
#include "game/board/SkillProbability.h"
#include "game/present/SpriteFactory.h"
#include "tests/board/BoardTestBase.h"
#include "tests/board/TestFrames.h"

namespace {

class GenerationTest : public BoardTestBase {
protected:
    // The base goes first so that its live count is taken before the frames are made. The fixed
    // seed keeps the counted draws from varying between runs.
    void SetUp() override {
        BoardTestBase::SetUp();
        TestFrames::registerAll();
        GameUtils::seed(11);
    }
};

TEST_F(GenerationTest, PlainDrawIsUniformOverTheColourSet) {
    // Held by a RefPtr because the loop drains the pool, which would free a board that only the
    // pool owned.
    reef::RefPtr<BubbleGrid> board(BubbleGrid::create());
    board->getColors() = {COLOR_B, COLOR_E};
    std::map<BubbleTypes, int> counts;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) {
        Bubble* b = board->randomBubble(100, 200);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getProps(), PROPS_NONE);
        counts[b->getType()]++;
        // Drawn bubbles pile up in the pool until it is drained; doing it every 500 draws limits
        // how many are alive at once.
        if (i % 500 == 0) {
            drain();
        }
    }
    // Must come before the lookups below, since operator[] on a map adds a missing key and would
    // change the size.
    EXPECT_EQ(counts.size(), 2u);
    // Half of 4000 is 2000, with 200 allowed either way.
    EXPECT_NEAR(counts[COLOR_B], draws / 2, draws / 20);
    EXPECT_NEAR(counts[COLOR_E], draws / 2, draws / 20);
}

TEST_F(GenerationTest, EmptyColourSetGivesOnlySpecialBubbles) {
    const BubbleTypeSet none;
    EXPECT_EQ(SpriteFactory::randomBubble(0, 0, none), nullptr);
    // Skills in this range end in a coloured bubble, with or without a prop, so with no colour to
    // pick they give null. The specials below need no colour.
    for (int skill = SKILL_NONE; skill <= SKILL_PULL_DOWN; ++skill) {
        EXPECT_EQ(SpriteFactory::randomBubble(static_cast<BubbleSkills>(skill), 0, 0, none, none),
                  nullptr)
            << skill;
    }
    const struct {
        BubbleSkills skill;
        BubbleTypes type;
    } specials[] = {
        {SKILL_BOMB, BUBBLE_BOMB}, {SKILL_LASER, BUBBLE_LASER}, {SKILL_COLOR, BUBBLE_COLOR}};
    for (const auto& s : specials) {
        Bubble* b = SpriteFactory::randomBubble(s.skill, 0, 0, none, none);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getType(), s.type);
        EXPECT_EQ(b->getProps(), PROPS_NONE);
    }
    // A colour is available this time, so the null comes from the unknown skill.
    EXPECT_EQ(SpriteFactory::randomBubble(static_cast<BubbleSkills>(8), 0, 0, {COLOR_A}, none),
              nullptr);
}

// Both ends of a range belong to it: 100 is still a bomb and 101 already a colour bubble. Numbers
// outside every range, such as 0 and 151, give no skill.
TEST_F(GenerationTest, SkillRangesDecideTheDraw) {
    BubbleGrid* board = BubbleGrid::create();
    board->addSkillProbability(SkillProbability::make(SKILL_BOMB, 1, 100));
    board->addSkillProbability(SkillProbability::make(SKILL_COLOR, 101, 150));
    const struct {
        int value;
        BubbleSkills skill;
    } rows[] = {{1, SKILL_BOMB},   {100, SKILL_BOMB},  {101, SKILL_COLOR}, {150, SKILL_COLOR},
                {151, SKILL_NONE}, {1000, SKILL_NONE}, {0, SKILL_NONE}};
    for (const auto& r : rows) {
        EXPECT_EQ(board->drawSkill(r.value), r.skill) << r.value;
    }
    BubbleGrid* none = BubbleGrid::create();
    EXPECT_EQ(none->drawSkill(1), SKILL_NONE);
}

// Ranges may overlap and are tried in the order they were added. 7 lies in both and goes to the
// laser; 11 lies only in the second.
TEST_F(GenerationTest, FirstMatchingRangeWins) {
    BubbleGrid* board = BubbleGrid::create();
    board->addSkillProbability(SkillProbability::make(SKILL_LASER, 1, 10));
    board->addSkillProbability(SkillProbability::make(SKILL_BOMB, 5, 20));
    EXPECT_EQ(board->drawSkill(7), SKILL_LASER);
    EXPECT_EQ(board->drawSkill(11), SKILL_BOMB);
}

TEST_F(GenerationTest, ArcadeDrawFollowsTheRangesOverManyDraws) {
    reef::RefPtr<BubbleGrid> board(BubbleGrid::create());
    // Needed before drawing: a draw without a skill picks from the colours, and an empty set would
    // give null, which the loop does not check for.
    board->useAllBubbleColors();
    board->addSkillProbability(SkillProbability::make(SKILL_BOMB, 1, 100));
    board->addSkillProbability(SkillProbability::make(SKILL_COLOR, 101, 150));
    std::map<BubbleTypes, int> counts;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i) {
        counts[board->randomArcadeBubble(0, 0)->getType()]++;
        if (i % 500 == 0) {
            drain();
        }
    }
    // The bomb range covers 100 numbers of 1000, so about 2000 of the 20000 draws; the colour
    // range covers 50, so about 1000. Both may be off by 400.
    EXPECT_NEAR(counts[BUBBLE_BOMB], draws / 10, draws / 50);
    EXPECT_NEAR(counts[BUBBLE_COLOR], draws / 20, draws / 50);
    EXPECT_EQ(counts[BUBBLE_LASER], 0);
    EXPECT_TRUE(board->getExcludes().empty()) << "no prop bubble was drawn";
}

// A prop skill on an excluded colour still gives a bubble, just without the prop. Sets of one
// colour make the picked colour certain.
TEST_F(GenerationTest, ExcludedColourGetsNoSecondPropBubble) {
    const BubbleTypeSet excludes = {COLOR_A};
    Bubble* plain = SpriteFactory::randomBubble(SKILL_THUNDER, 0, 0, {COLOR_A}, excludes);
    EXPECT_EQ(plain->getType(), COLOR_A);
    EXPECT_EQ(plain->getProps(), PROPS_NONE);
    const struct {
        BubbleSkills skill;
        PropsTypes props;
    } rows[] = {{SKILL_THUNDER, PROPS_THUNDER},
                {SKILL_PUSH_UP, PROPS_PUSH_UP},
                {SKILL_DOUBLE_SCORE, PROPS_DOUBLE_SCORE},
                {SKILL_PULL_DOWN, PROPS_PULL_DOWN}};
    for (const auto& r : rows) {
        Bubble* b = SpriteFactory::randomBubble(r.skill, 0, 0, {COLOR_C}, excludes);
        EXPECT_EQ(b->getType(), COLOR_C);
        EXPECT_EQ(b->getProps(), r.props);
    }
}

TEST_F(GenerationTest, ArcadeDrawAddsPropColoursToTheExcludes) {
    BubbleGrid* board = BubbleGrid::create();
    // The range covers the whole draw, so every arcade bubble asks for the thunder prop and only
    // the excludes can deny it.
    board->addSkillProbability(SkillProbability::make(SKILL_THUNDER, 1, 1000));
    board->getColors() = {COLOR_A};
    board->getExcludes() = {COLOR_A};
    Bubble* first = board->randomArcadeBubble(0, 0);
    EXPECT_EQ(first->getProps(), PROPS_NONE);
    EXPECT_EQ(board->getExcludes(), (BubbleTypeSet{COLOR_A}));
    // COLOR_C is not excluded yet, so the second bubble gets its prop and adds its colour. The
    // third has the same colour and comes out plain.
    board->getColors() = {COLOR_C};
    Bubble* second = board->randomArcadeBubble(0, 0);
    EXPECT_EQ(second->getProps(), PROPS_THUNDER);
    EXPECT_EQ(board->getExcludes(), (BubbleTypeSet{COLOR_A, COLOR_C}));
    Bubble* third = board->randomArcadeBubble(0, 0);
    EXPECT_EQ(third->getProps(), PROPS_NONE) << "COLOR_C already has its prop bubble";
    // Frees the colour of a bubble that carries a prop, so COLOR_C could receive a prop again.
    board->removeBubbleExclude(second);
    EXPECT_EQ(board->getExcludes(), (BubbleTypeSet{COLOR_A}));
    board->removeBubbleExclude(third);  // no prop: nothing changes
    EXPECT_EQ(board->getExcludes(), (BubbleTypeSet{COLOR_A}));
}

// The old content is thrown away: COLOR_H goes because no bubble on the board backs it. Index 1 is
// the b in row 0 and the other prop sits on the d, so B and D are what remains.
TEST_F(GenerationTest, RefreshExcludeRebuildsFromTheBoard) {
    BubbleGrid* board = BoardText::makeBoard({"abc.....", "d......"});
    board->get(1)->setProps(PROPS_PUSH_UP, reef::Sprite::create());
    board->get(Bubble::gridIndex(0, 1))->setProps(PROPS_STAR, reef::Sprite::create());
    board->getExcludes() = {COLOR_H};
    board->refreshBubbleExclude();
    EXPECT_EQ(board->getExcludes(), (BubbleTypeSet{COLOR_B, COLOR_D}));
}

// Ink never enters the colour set, while bombs, lasers and colour bubbles on the board do. With a
// filled set, a colour missing from it is reported as absent, and so is ink.
TEST_F(GenerationTest, ColourBookkeeping) {
    BubbleGrid* board = BoardText::makeBoard({"akBLW...", "c......"});
    board->refreshBubbleColors();
    EXPECT_EQ(board->getColors(),
              (BubbleTypeSet{COLOR_A, COLOR_C, BUBBLE_BOMB, BUBBLE_LASER, BUBBLE_COLOR}));
    EXPECT_TRUE(board->isHadThisBubbleColor(board->get(0)));
    EXPECT_FALSE(board->isHadThisBubbleColor(BoardText::makeBubble(COLOR_B, 0, 0)));
    EXPECT_FALSE(board->isHadThisBubbleColor(BoardText::makeBubble(BUBBLE_INK, 0, 0)));

    BubbleGrid* inkOnly = BoardText::makeBoard({"kkk....."});
    inkOnly->refreshBubbleColors();
    EXPECT_TRUE(inkOnly->getColors().empty());
    EXPECT_TRUE(inkOnly->isHadThisBubbleColor(BoardText::makeBubble(COLOR_B, 0, 0)))
        << "an empty colour set replaces nothing";

    BubbleGrid* plain = BoardText::makeBoard({"a......."});
    plain->refreshBubbleColors();
    // The set holds only COLOR_A here, yet the three specials count as present, unlike a missing
    // plain colour.
    for (BubbleTypes special : {BUBBLE_BOMB, BUBBLE_LASER, BUBBLE_COLOR}) {
        EXPECT_TRUE(plain->isHadThisBubbleColor(BoardText::makeBubble(special, 0, 0)));
    }
    plain->useAllBubbleColors();
    // The full set is the eight plain colours ending at COLOR_H, without ink or specials.
    EXPECT_EQ(plain->getColors().size(), 8u);
    EXPECT_EQ(*plain->getColors().rbegin(), COLOR_H);
}

}  // namespace
