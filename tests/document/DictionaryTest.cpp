/*
 * Checks the ordered dictionary that documents are made of and the values it holds. Keys keep the
 * order in which they were first set, and a nested dictionary is copied with its parent. The to
 * functions convert between kinds and return an empty optional where that is impossible, while
 * asDictionary and asString convert nothing and return null for another kind.
 */
#include "Dictionary.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using namespace gravitas;

namespace {

TEST(Dictionary, KeepsInsertionOrderAndReplacesInPlace) {
    Dictionary d;
    d.set("b", 1);
    d.set("a", 2.5);
    d.set("c", "text");
    // Setting a known key replaces the value, here even its kind, but keeps its place between b
    // and c, and the size stays 3.
    d.set("a", true);
    std::string order;
    for (const auto& [key, value] : d)
        order += key;
    EXPECT_EQ(order, "bac");
    ASSERT_NE(d.find("a"), nullptr);
    EXPECT_EQ(d.find("a")->kind(), Value::Kind::Boolean);
    EXPECT_EQ(d.find("missing"), nullptr);
    EXPECT_EQ(d.size(), 3u);
}

TEST(Dictionary, NestedDictionariesAreValues) {
    Dictionary inner;
    inner.set("x", 1.0);
    Dictionary outer;
    outer.set("inner", inner);
    Dictionary copy = outer;
    // Writing through the copy must leave the original at 1.0, so the inner dictionary cannot be
    // shared between the two.
    copy.find("inner")->asDictionary()->set("x", 2.0);
    EXPECT_EQ(*outer.find("inner")->asDictionary()->find("x")->asReal(), 1.0);
    EXPECT_FALSE(copy == outer);
}

TEST(Value, NumbersConvertBetweenKinds) {
    // Integers are cut toward zero and clamped, so 1e20 gives INT_MAX, and NaN gives 0. Strings
    // count by their leading number. Truth is judged before the cut: \"0.25xyz\" is 0 as an
    // integer but true as a boolean.
    const struct {
        const char* name;
        Value value;
        std::optional<double> asDouble;
        std::optional<int> asInt;
        std::optional<bool> asBool;
    } cases[] = {
        {"real", Value(2.75), 2.75, 2, true},
        {"negative real", Value(-2.75), -2.75, -2, true},
        {"real zero", Value(0.0), 0.0, 0, false},
        {"real nan", Value(NAN), std::nullopt, 0, true},
        {"huge real", Value(1e20), 1e20, INT_MAX, true},
        {"integer", Value(7), 7.0, 7, true},
        {"big integer", Value(std::int64_t{1} << 40), 1099511627776.0, INT_MAX, true},
        {"integer zero", Value(0), 0.0, 0, false},
        {"true", Value(true), 1.0, 1, true},
        {"false", Value(false), 0.0, 0, false},
        {"numeric string", Value("0.25xyz"), 0.25, 0, true},
        {"string", Value("abc"), 0.0, 0, false},
        {"string integer", Value(" 42"), 42.0, 42, true},
        {"dictionary", Value(Dictionary()), std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        if (c.asDouble) {
            EXPECT_EQ(c.value.toDouble(), c.asDouble) << c.name;
        } else if (c.value.kind() == Value::Kind::Dictionary) {
            EXPECT_FALSE(c.value.toDouble()) << c.name;
        }
        EXPECT_EQ(c.value.toInt(), c.asInt) << c.name;
        EXPECT_EQ(c.value.toBool(), c.asBool) << c.name;
    }
    EXPECT_EQ(Value("abc").asDictionary(), nullptr);
    EXPECT_EQ(Value(1.0).asString(), nullptr);
}

TEST(Value, RealsCompareByValueWithNaNEqualToItself) {
    EXPECT_EQ(Value(NAN), Value(NAN));
    // Zeros of different sign are different values, and so are a real and an integer of the same
    // size.
    EXPECT_FALSE(Value(0.0) == Value(-0.0));
    EXPECT_FALSE(Value(1.0) == Value(1));
    EXPECT_EQ(Value("a"), Value(std::string("a")));
}

} // namespace
