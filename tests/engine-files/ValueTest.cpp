/*
 * Fixes how a value of one kind reads when it is asked for as another, and how containers behave
 * when copied and moved. A table pairs each sample value with the results expected from the four
 * scalar getters, and a parameterised test checks each row. The tests after it cover containers
 * and floats.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "engine/core/Value.h"

using reef::Value;

namespace {

// One row: a value and what each getter must return for it. A conversion without a sensible result
// gives false, 0 or "".
struct Conversion {
    const char* name;
    Value value;
    bool asBool;
    int asInt;
    double asDouble;
    std::string asString;
};

void PrintTo(const Conversion& c, std::ostream* out) {
    *out << c.name;
}

class ValueConversionTest : public ::testing::TestWithParam<Conversion> {};

TEST_P(ValueConversionTest, ScalarsConvertBetweenKinds) {
    const Conversion& c = GetParam();
    EXPECT_EQ(c.value.asBool(), c.asBool);
    EXPECT_EQ(c.value.asInt(), c.asInt);
    EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
    EXPECT_EQ(c.value.asString(), c.asString);
}

// Doubles lose their fraction as int, so 2.75 gives 2, and 1e20 is clamped to INT_MAX. Truth
// follows the value itself: 0.1 is true although its int is 0. The text "true" is true as a bool
// but 0 as a number.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ValueConversionTest,
    ::testing::Values(Conversion{"Null", Value(), false, 0, 0.0, ""},
                      Conversion{"True", Value(true), true, 1, 1.0, "true"},
                      Conversion{"False", Value(false), false, 0, 0.0, "false"},
                      Conversion{"Int", Value(-42), true, -42, -42.0, "-42"},
                      Conversion{"Zero", Value(0), false, 0, 0.0, "0"},
                      Conversion{"Double", Value(2.75), true, 2, 2.75, "2.75"},
                      Conversion{"Tenth", Value(0.1), true, 0, 0.1, "0.1"},
                      Conversion{"HugeDouble", Value(1e20), true, INT_MAX, 1e20, "1e+20"},
                      Conversion{"NumberText", Value("12.5"), true, 12, 12.5, "12.5"},
                      Conversion{"WordText", Value("Combo"), false, 0, 0.0, "Combo"},
                      Conversion{"TrueText", Value(std::string("true")), true, 0, 0.0, "true"},
                      Conversion{"Vector", Value(reef::ValueVector{Value(1)}), false, 0, 0.0, ""},
                      Conversion{"Map", Value(reef::ValueMap{{"a", Value(1)}}), false, 0, 0.0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ValueTest, ContainersOfOtherKindsReadEmpty) {
    const Value number(3);
    EXPECT_TRUE(number.asValueMap().empty());
    EXPECT_TRUE(number.asValueVector().empty());
    // Asking for a container must not turn the number into one.
    EXPECT_EQ(number.getType(), Value::Type::INTEGER);
}

TEST(ValueTest, CopiesAreIndependent) {
    Value original(reef::ValueMap{{"frames", Value(reef::ValueVector{Value("a.png")})}});
    Value copy = original;
    // The change is made two levels down, so a copy that shared its inner vector would change the
    // original's size too.
    copy.asValueMap()["frames"].asValueVector().push_back(Value("b.png"));
    EXPECT_EQ(original.asValueMap().at("frames").asValueVector().size(), 1u);
    EXPECT_EQ(copy.asValueMap().at("frames").asValueVector().size(), 2u);
    EXPECT_FALSE(original == copy);

    Value moved = std::move(copy);
    EXPECT_EQ(moved.asValueMap().at("frames").asValueVector()[1].asString(), "b.png");
}

TEST(ValueTest, FloatsKeepTheirValue) {
    // Widening a float to double and narrowing it again loses nothing, so exact comparison is
    // right.
    EXPECT_EQ(Value(0.1f).asFloat(), 0.1f);
    EXPECT_EQ(Value(0.1f).getType(), Value::Type::DOUBLE);
}

}  // namespace
