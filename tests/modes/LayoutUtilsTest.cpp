/*
 * Checks two geometry helpers on plain nodes, without opening a game. The LayoutUtils cases place
 * a small node against a larger reference and compare its centre with coordinates worked out by
 * hand; BTouchHelper is asked whether points lie in a node's box. Both rely on positions being
 * centres, as makeNode sets them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "game/board/Layout.h"
#include "game/present/BTouchHelper.h"
#include "game/present/LayoutUtils.h"

namespace {

using Place = void (*)(const reef::Node*, reef::Node*, int, int);

// One placement: the function to call, its two whole-number arguments and the centre the node must
// end up at. What a and b mean depends on the function.
struct PlaceCase {
    const char* name;
    Place place;
    int a;
    int b;
    reef::Vec2 expected;
};

// R: 100 x 60 centred on (200, 300); N: 20 x 10.
reef::RefPtr<reef::Node> makeNode(float w, float h, reef::Vec2 at) {
    reef::RefPtr<reef::Node> node = reef::Node::create();
    node->setContentSize(reef::Size(w, h));
    node->setPosition(at);
    return node;
}

}  // namespace

class LayoutUtilsTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(LayoutUtilsTest, PlacesTheNodeByItsCentreAgainstTheReference) {
    const PlaceCase c = GetParam();
    reef::RefPtr<reef::Node> ref = makeNode(100, 60, reef::Vec2(200, 300));
    // Starts at a spot that no case expects, so a function that leaves the node alone fails.
    reef::RefPtr<reef::Node> node = makeNode(20, 10, reef::Vec2(-1, -1));
    c.place(ref.get(), node.get(), c.a, c.b);
    EXPECT_EQ(node->getPosition(), c.expected);
    // The reference stays where it was.
    EXPECT_EQ(ref->getPosition(), reef::Vec2(200, 300));
}

// The reference spans x 150 to 250 and y 270 to 330, and the node's half size is 10 by 5. The On
// functions put the node's centre on the edge itself: 330 - 5 = 325. The In functions keep the
// node inside, so InCentreTop with 7 gives 330 - 5 - 7 = 318, and its second argument shifts x to
// 202. The Out functions keep it outside: OutCentreBottom with 10 gives 270 - 5 - 10 = 255. For
// the centred In and Out functions the first argument is thus a gap from the edge, not an x
// offset.
INSTANTIATE_TEST_SUITE_P(
    Operations, LayoutUtilsTest,
    ::testing::Values(
        PlaceCase{"OnCentreTop", &LayoutUtils::onCentreTop, 3, -5, reef::Vec2(203, 325)},
        PlaceCase{"OnCentreBottom", &LayoutUtils::onCentreBottom, 0, -4, reef::Vec2(200, 266)},
        PlaceCase{"OnRightBottom", &LayoutUtils::onRightBottom, 4, -8, reef::Vec2(254, 262)},
        PlaceCase{"OnLeftBottomCorner", &LayoutUtils::onLeftBottom, 0, 0, reef::Vec2(150, 270)},
        PlaceCase{"InCentre", &LayoutUtils::inCentre, 0, -30, reef::Vec2(200, 270)},
        PlaceCase{"InCentreTopTopsCoincide", &LayoutUtils::inCentreTop, 0, 0, reef::Vec2(200, 325)},
        PlaceCase{"InCentreTop", &LayoutUtils::inCentreTop, 7, 2, reef::Vec2(202, 318)},
        PlaceCase{"InCentreBottom", &LayoutUtils::inCentreBottom, 6, 0, reef::Vec2(200, 281)},
        PlaceCase{"InCentreLeft", &LayoutUtils::inCentreLeft, 5, 1, reef::Vec2(165, 301)},
        PlaceCase{"InCentreRight", &LayoutUtils::inCentreRight, 5, -1, reef::Vec2(235, 299)},
        PlaceCase{"InLeftBottom", &LayoutUtils::inLeftBottom, 4, 6, reef::Vec2(164, 281)},
        PlaceCase{"InRightBottom", &LayoutUtils::inRightBottom, 4, 6, reef::Vec2(236, 281)},
        PlaceCase{"OutCentreTop", &LayoutUtils::outCentreTop, 2, 0, reef::Vec2(200, 337)},
        PlaceCase{"OutCentreBottomTenPixelGap", &LayoutUtils::outCentreBottom, 10, 0,
                  reef::Vec2(200, 255)},
        PlaceCase{"OutCentreLeft", &LayoutUtils::outCentreLeft, 3, 0, reef::Vec2(137, 300)},
        PlaceCase{"OutCentreRight", &LayoutUtils::outCentreRight, 3, 4, reef::Vec2(263, 304)}),
    [](const ::testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

TEST(LayoutUtilsCentreTest, ToCentreOffsetsFromTheMiddleOfTheScreen) {
    // The screen size is set first because the expected position is read from Layout's half sizes.
    Layout::init(640, 1136);
    reef::RefPtr<reef::Node> node = makeNode(20, 10, reef::Vec2());
    // Here the arguments are plain x and y offsets, and a negative y moves the node down.
    LayoutUtils::toCentre(node.get(), 5, -7);
    EXPECT_EQ(node->getPosition(), reef::Vec2(static_cast<float>(Layout::HALF_WIDTH) + 5,
                                              static_cast<float>(Layout::HALF_HEIGHT) - 7));
}

struct TouchCase {
    reef::Vec2 point;
    bool touched;
};

class BTouchHelperTest : public ::testing::TestWithParam<TouchCase> {};

TEST_P(BTouchHelperTest, TheUnscaledBoxCountsWithItsEdges) {
    reef::RefPtr<reef::Node> node = makeNode(100, 60, reef::Vec2(200, 300));
    // The hit box ignores the drawn size.
    node->setScale(3.0f);
    // Scaled by 3 the node would cover x 50 to 350 and y 210 to 390, which contains every point
    // listed as a miss below.
    EXPECT_EQ(BTouchHelper::isTouch(node.get(), GetParam().point), GetParam().touched);
}

// The box runs from (150, 270) to (250, 330). Its two opposite corners count as touched, while one
// unit beyond the left or top edge, or beyond right and bottom together, does not.
INSTANTIATE_TEST_SUITE_P(Points, BTouchHelperTest,
                         ::testing::Values(TouchCase{reef::Vec2(200, 300), true},
                                           TouchCase{reef::Vec2(150, 270), true},
                                           TouchCase{reef::Vec2(250, 330), true},
                                           TouchCase{reef::Vec2(149, 300), false},
                                           TouchCase{reef::Vec2(200, 331), false},
                                           TouchCase{reef::Vec2(251, 269), false}));
