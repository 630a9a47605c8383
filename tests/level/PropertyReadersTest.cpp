/*
 * Checks how the level parser turns single JSON values into game mode properties, and which
 * message stops it on a bad value. Accepted forms are read into a property container and queried
 * back by type. Refused forms sit in a table of reader, JSON text and expected message, and one
 * parameterized test runs each row. The random generator is seeded before each fixture test, so
 * drawn values repeat from run to run.
 */
#include <set>

#include "level/properties/BonusGameNameProperty.h"
#include "level/properties/FixedBetProperty.h"
#include "level/properties/FreeSpinCountProperty.h"
#include "level/properties/MultiplierProperty.h"
#include "level/properties/PopAndDropProperty.h"
#include "level/properties/XpMultiplierProperty.h"
#include "LevelTestSupport.h"
#include "spin/random/RandomNumberGenerator.h"

namespace {

using Type = GameModeProperty::Type;

// Shares the parser from the base fixture and wraps the two readers whose properties can hold a
// range.
class PropertyReadersTest : public LevelParserTest {
protected:
    void SetUp() override {
        LevelParserTest::SetUp();
        // A fixed seed keeps the range test from passing on one run and failing on the next.
        RandomNumberGenerator::seed(7u);
    }

    // Each call fills a new container, so no earlier property can leak into the result. The shared
    // pointer keeps the property alive after the local container is gone.
    std::shared_ptr<FreeSpinCountProperty> readFreeSpins(const std::string& json) {
        GameModePropertyContainer properties;
        parser.setFreeSpinCountProperty(parseJson(json), properties);
        return properties.getProperty<FreeSpinCountProperty>(Type::FreeSpinCount);
    }
    std::shared_ptr<MultiplierProperty> readMultiplier(const std::string& json) {
        GameModePropertyContainer properties;
        parser.setMultiplierProperty(parseJson(json), properties);
        return properties.getProperty<MultiplierProperty>(Type::Multiplier);
    }
};

TEST_F(PropertyReadersTest, FreeSpinCountSingleValueFormsAreEquivalent) {
    // A bare number, a one-element array and a range with equal ends all give 10 as value, minimum
    // and maximum, and none of them counts as random.
    for (const char* json : {"10", "[10]", "[10, 10]"}) {
        SCOPED_TRACE(json);
        auto freeSpins = readFreeSpins(json);
        EXPECT_EQ(freeSpins->getValue(), 10);
        EXPECT_EQ(freeSpins->getMin(), 10);
        EXPECT_EQ(freeSpins->getMax(), 10);
        EXPECT_FALSE(freeSpins->isDefinedRandom());
    }
}

TEST_F(PropertyReadersTest, RangesDrawWithinTheirBounds) {
    std::set<int> freeSpinDraws;
    std::set<int> multiplierDraws;
    // Each pass reads the JSON again to get a new draw. If the 11 free spin values are equally
    // likely, the chance that 300 draws miss a given one is (10/11)^300, far below one in a
    // billion.
    for (int i = 0; i < 300; ++i) {
        freeSpinDraws.insert(readFreeSpins("[5, 15]")->getValue());
        multiplierDraws.insert(readMultiplier("[2, 5]")->getValue());
    }
    // The set is sorted, so its ends are the smallest and largest draw. With ends 5 and 15, a size
    // of 11 proves that each integer between them came up and that both bounds are inclusive.
    EXPECT_EQ(*freeSpinDraws.begin(), 5);
    EXPECT_EQ(*freeSpinDraws.rbegin(), 15);
    EXPECT_EQ(freeSpinDraws.size(), 11u);
    EXPECT_EQ(multiplierDraws, (std::set<int>{2, 3, 4, 5}));
}

TEST_F(PropertyReadersTest, MultiplierForms) {
    // An empty array is a valid multiplier and means 1, which leaves a win unchanged. The free
    // spin reader refuses the same input.
    auto none = readMultiplier("[]");
    EXPECT_EQ(none->getValue(), 1);
    EXPECT_FALSE(none->isDefinedRandom());
    auto single = readMultiplier("[3]");
    EXPECT_EQ(single->getValue(), 3);
    EXPECT_EQ(single->getMin(), 3);
    EXPECT_EQ(single->getMax(), 3);
}

TEST_F(PropertyReadersTest, XpMultiplierPopAndDropAndFixedBetValues) {
    GameModePropertyContainer properties;
    parser.setXpMultiplierProperty(parseJson("2"), properties);
    parser.setPopAndDropProperty(parseJson("false"), properties);
    // Five billion exceeds the 32-bit signed maximum of 2147483647, so this fails if the bet is
    // narrowed to an int on the way.
    parser.setFixedBetProperty(parseJson("5000000000"), properties);
    // The inner quotes belong to the JSON text. The name shows that underscores, hyphens, spaces
    // and digits are accepted.
    parser.setBonusGameNameProperty(parseJson(R"("Wheel_Of-Luck 2")"), properties, "Bonus");
    EXPECT_EQ(properties.getProperty<XpMultiplierProperty>(Type::XpMultiplier)->getValue(), 2);
    EXPECT_FALSE(properties.getProperty<PopAndDropProperty>(Type::PopAndDrop)->getValue());
    EXPECT_EQ(properties.getProperty<FixedBetProperty>(Type::FixedBet)->getValue(), 5000000000LL);
    EXPECT_EQ(properties.getProperty<BonusGameNameProperty>(Type::BonusGameName)->getValue(), "Wheel_Of-Luck 2");

    // A reader replaces a property of its own type.
    parser.setXpMultiplierProperty(parseJson("5"), properties);
    EXPECT_EQ(properties.getProperty<XpMultiplierProperty>(Type::XpMultiplier)->getValue(), 5);
}

// Lets a table row choose a parser method as plain data; the switch in the rule fixture maps each
// value to its call.
enum class Reader { FreeSpins, Multiplier, XpMultiplier, FixedBet, BonusGame, PopAndDrop, EmptySpace };

struct BadValue {
    Reader reader;
    const char* json;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be shown as raw bytes instead of its JSON.
void PrintTo(const BadValue& value, std::ostream* out) { *out << value.json; }

class PropertyReaderRuleTest : public PropertyReadersTest, public ::testing::WithParamInterface<BadValue> {
protected:
    void SetUp() override { PropertyReadersTest::SetUp(); }
    void TearDown() override { PropertyReadersTest::TearDown(); }

    // The container is thrown away, because callers care only whether the reader stops. A new
    // enumerator needs a case here, otherwise its rows would call no reader and fail for lack of a
    // violation.
    void read(Reader reader, const rapidjson::Value& json) {
        GameModePropertyContainer properties;
        switch (reader) {
            case Reader::FreeSpins: parser.setFreeSpinCountProperty(json, properties); break;
            case Reader::Multiplier: parser.setMultiplierProperty(json, properties); break;
            case Reader::XpMultiplier: parser.setXpMultiplierProperty(json, properties); break;
            case Reader::FixedBet: parser.setFixedBetProperty(json, properties); break;
            case Reader::BonusGame: parser.setBonusGameNameProperty(json, properties, "Bonus"); break;
            case Reader::PopAndDrop: parser.setPopAndDropProperty(json, properties); break;
            case Reader::EmptySpace: parser.setEmptySpaceAboveAndBelowProperty(json, properties); break;
        }
    }
};

TEST_P(PropertyReaderRuleTest, StopsWithTheRuleMessage) {
    const BadValue& bad = GetParam();
    // Parsed outside the lambda, so that only the reader's own checks run inside the expected
    // violation.
    rapidjson::Document json = parseJson(bad.json);
    expectViolation([&] { read(bad.reader, json); }, bad.message);
}

// Adjacent literals join with nothing between them, so the text reads "ways:[value]" without a
// space. Adding one here would no longer match the parser's wording.
constexpr const char* kFreeSpinForms =
    "FreeSpinCount can be set the following ways:"
    "[value] or [minValue, maxValue] only! Shouldn't have extra values specified";
constexpr const char* kMultiplierForms =
    "Multiplier can be set the following ways: [] or [value] or [minValue, maxValue] only!"
    "Shouldn't have extra values specified";

// Rows cover element count, order, range and type. For free spins, [5, 10, 15] has too many
// elements, [5, 3] has a valid count but a maximum below its minimum, and [0, 4] is ordered but
// starts below 1. A bare 2 is refused for the multiplier although free spins accept a bare number.
// In the raw strings the doubled backslash is a JSON escape, so the parser sees one backslash, as
// does the expected message after C++ unescapes it.
INSTANTIATE_TEST_SUITE_P(
    Rules, PropertyReaderRuleTest,
    ::testing::Values(
        BadValue{Reader::FreeSpins, "[]", kFreeSpinForms},
        BadValue{Reader::FreeSpins, "[5, 10, 15]", kFreeSpinForms},
        BadValue{Reader::FreeSpins, "[5, 3]", "FreeSpinCount max should be not less then min"},
        BadValue{Reader::FreeSpins, "0", "FreeSpinCount range should be in positive integers range"},
        BadValue{Reader::FreeSpins, "[0, 4]", "FreeSpinCount range should be in positive integers range"},
        BadValue{Reader::FreeSpins, R"("ten")", "Invalid value defined for FreeSpinCount"},
        BadValue{Reader::FreeSpins, "2.5", "Invalid value defined for FreeSpinCount"},
        BadValue{Reader::Multiplier, "[1, 2, 3]", kMultiplierForms},
        BadValue{Reader::Multiplier, "2", "Multiplier property has to be defined as an array of values"},
        BadValue{Reader::Multiplier, "[4, 2]", "Multiplier max should be not less then min"},
        BadValue{Reader::Multiplier, "[0]", "Multiplier range should be in positive integers range"},
        BadValue{Reader::XpMultiplier, "0", "xpMultiplierValue should be greater or equal to 1."},
        BadValue{Reader::XpMultiplier, "2.5", "xpMultiplierValue should be an integer value."},
        BadValue{Reader::XpMultiplier, "[2]", "xpMultiplierValue should be an integer value."},
        BadValue{Reader::FixedBet, "0", "FixedBet has to be positive"},
        BadValue{Reader::FixedBet, R"("100")", "jsonNode.IsNumber()"},
        BadValue{Reader::BonusGame, "5", "jsonNode.IsString()"},
        BadValue{Reader::BonusGame, R"("")", "Bonus game name cannot be an empty string"},
        BadValue{Reader::BonusGame, R"("../Wheel")",
                 "Bonus game name \"../Wheel\" of game mode \"Bonus\" should be a plain file name"},
        BadValue{Reader::BonusGame, R"("games/Wheel")",
                 "Bonus game name \"games/Wheel\" of game mode \"Bonus\" should be a plain file name"},
        BadValue{Reader::BonusGame, R"("games\\Wheel")",
                 "Bonus game name \"games\\Wheel\" of game mode \"Bonus\" should be a plain file name"},
        BadValue{Reader::BonusGame, R"(".Wheel")",
                 "Bonus game name \".Wheel\" of game mode \"Bonus\" should be a plain file name"},
        BadValue{Reader::PopAndDrop, "1", "jsonNode.IsBool()"},
        BadValue{Reader::EmptySpace, R"("true")", "jsonNode.IsBool()"}));

// A fixed bet that is not a whole number stops in the JSON library's typed read.
TEST_F(PropertyReadersTest, FractionalFixedBetStopsInTheTypedRead) {
    GameModePropertyContainer properties;
    rapidjson::Document json = parseJson("2.5");
    // 2.5 is a JSON number, unlike the quoted "100" in the table, so it fails as a fraction and
    // not as a wrong type.
    EXPECT_THROW(parser.setFixedBetProperty(json, properties), engine::ContractViolation);
    // The failed read must leave no half-made property behind.
    EXPECT_FALSE(properties.hasProperty(Type::FixedBet));
}

// A dot inside a name is fine, as in pick.v2, but a leading dot, two dots in a row, either kind of
// slash, a zero byte or an empty name is refused.
TEST(PlainFileName, RefusesNamesThatLeaveTheFolder) {
    EXPECT_TRUE(LevelParser::isPlainFileName("BonusWheel"));
    EXPECT_TRUE(LevelParser::isPlainFileName("pick.v2"));
    // The explicit length of 3 keeps the zero byte and the b after it. Built from the literal
    // alone, the string would end at the zero and be just "a", which tests nothing special.
    const std::string refused[] = {"", ".", "..", "a/b", "a\\b", "..b", "a..b", ".hidden", std::string("a\0b", 3)};
    for (const std::string& name : refused) {
        EXPECT_FALSE(LevelParser::isPlainFileName(name)) << name;
    }
}

}  // namespace
