/*
 * Checks the rules of the property classes, of the container that holds them and of the game modes
 * built on it. A container keeps one shared property per type. Plain copies of it share those
 * objects, while clones and game modes built from others get new ones, and for a property with a
 * range a clone means a new random draw. Broken rules are expected to stop with a fixed message,
 * which expectViolation is given together with the action.
 */
#include <functional>
#include <set>

#include "level/properties/BonusGameNameProperty.h"
#include "level/properties/EmptySpaceAboveAndBelowProperty.h"
#include "level/properties/FixedBetProperty.h"
#include "level/properties/FreeSpinCountProperty.h"
#include "level/modes/GameMode.h"
#include "level/properties/MultiplierProperty.h"
#include "level/properties/PopAndDropProperty.h"
#include "level/properties/TransformProperty.h"
#include "level/properties/XpMultiplierProperty.h"
#include "LevelTestSupport.h"
#include "spin/random/RandomNumberGenerator.h"

namespace {

using Type = GameModeProperty::Type;

class GameModePropertiesTest : public ContractTest {
protected:
    void SetUp() override {
        // The base set-up runs first. The seed then fixes the random sequence, which is reached
        // through a static call and not owned by the fixture, so a test sees the same draws in
        // each run.
        ContractTest::SetUp();
        RandomNumberGenerator::seed(20240611u);
    }
};

TEST_F(GameModePropertiesTest, ConstructorAndSetterRulesStopWithTheirMessage) {
    struct Case {
        const char* what;
        std::function<void()> action;
        const char* message;
    };
    // Nothing runs while the table is built; a lambda creates its object only when it is called.
    // The setter cases start from valid values, so that only the setter can object.
    const Case cases[] = {
        {"free spins min 0", [] { FreeSpinCountProperty(0, 3); }, "FreeSpinCount range should be in positive integers range"},
        {"free spins max 0", [] { FreeSpinCountProperty(1, 0); }, "FreeSpinCount range should be in positive integers range"},
        {"free spins 5..3", [] { FreeSpinCountProperty(5, 3); }, "FreeSpinCount max should be not less then min"},
        {"free spins set -1", [] { FreeSpinCountProperty(2, 2).setValue(-1); }, "Setting negative value to FreeSpinCount"},
        {"multiplier min 0", [] { MultiplierProperty(0, 2); }, "Multiplier range should be in positive integers range"},
        {"multiplier 3..2", [] { MultiplierProperty(3, 2); }, "Multiplier max should be not less then min"},
        {"multiplier set 0", [] { MultiplierProperty(2, 2).setValue(0); }, "Multiplier value has to be greater or equal to 1."},
        {"xp 0", [] { XpMultiplierProperty(0); }, "xpMultiplierValue has to be greater or equal to 1."},
        {"xp set 0", [] { XpMultiplierProperty(2).setValue(0); }, "xpMultiplierValue has to be greater or equal to 1."},
        {"fixed bet 0", [] { FixedBetProperty(0); }, "FixedBet has to be positive"},
        {"fixed bet -10", [] { FixedBetProperty(-10); }, "FixedBet has to be positive"},
        {"bonus name empty", [] { BonusGameNameProperty(""); }, "Bonus game name cannot be an empty string"},
        {"game mode name empty", [] { GameMode(""); }, "Game mode name cannot be an empty string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectViolation(c.action, c.message);
    }
}

TEST_F(GameModePropertiesTest, EqualBoundsAlwaysGiveThatValue) {
    // A single draw could hit the right value by chance, so it is repeated.
    for (int i = 0; i < 20; ++i) {
        FreeSpinCountProperty freeSpins(10, 10);
        MultiplierProperty multiplier(3, 3);
        EXPECT_EQ(freeSpins.getValue(), 10);
        EXPECT_EQ(multiplier.getValue(), 3);
        EXPECT_FALSE(freeSpins.isDefinedRandom());
        EXPECT_FALSE(multiplier.isDefinedRandom());
    }
    // Random means that the bounds differ, whatever was drawn.
    EXPECT_TRUE(FreeSpinCountProperty(5, 15).isDefinedRandom());
}

// Ranged properties draw again on every clone; a value set on the source is not carried over.
TEST_F(GameModePropertiesTest, RangedClonesDrawAgainWithinTheirRange) {
    // With a million possible values, five equal draws are practically ruled out, so differing
    // clones show that each clone draws again.
    FreeSpinCountProperty freeSpins(1, 1000000);
    // The setter accepts 0 although the range starts at 1; in a clone a 0 could only have come
    // from the source.
    freeSpins.setValue(0);
    MultiplierProperty multiplier(1, 1000000);
    multiplier.setValue(7);

    std::set<int> freeSpinDraws;
    std::set<int> multiplierDraws;
    for (int i = 0; i < 5; ++i) {
        // clone returns the base type, hence the cast to reach the value and the bounds.
        auto freeSpinClone = std::dynamic_pointer_cast<FreeSpinCountProperty>(freeSpins.clone());
        auto multiplierClone = std::dynamic_pointer_cast<MultiplierProperty>(multiplier.clone());
        ASSERT_TRUE(freeSpinClone && multiplierClone);
        EXPECT_GE(freeSpinClone->getValue(), 1);
        EXPECT_EQ(freeSpinClone->getMin(), 1);
        EXPECT_EQ(freeSpinClone->getMax(), 1000000);
        freeSpinDraws.insert(freeSpinClone->getValue());
        multiplierDraws.insert(multiplierClone->getValue());
    }
    EXPECT_GT(freeSpinDraws.size(), 1u);
    EXPECT_GT(multiplierDraws.size(), 1u);
    EXPECT_EQ(freeSpinDraws.count(0), 0u);
}

TEST_F(GameModePropertiesTest, FixedValuePropertiesCloneTheirFields) {
    XpMultiplierProperty xp(4);
    // Without a range there is nothing to draw, so the clone takes the current 6 and not the
    // original 4.
    xp.setValue(6);
    auto xpClone = std::dynamic_pointer_cast<XpMultiplierProperty>(xp.clone());
    ASSERT_TRUE(xpClone);
    EXPECT_EQ(xpClone->getValue(), 6);

    // The source is a temporary that is gone after this line, so the clone must stand on its own.
    auto transform = std::dynamic_pointer_cast<TransformProperty>(TransformProperty(30, 50, 7).clone());
    ASSERT_TRUE(transform);
    EXPECT_EQ(transform->getType(), Type::Transform);
    EXPECT_EQ(transform->getTransformationProbabilityPerSpin(), 30);
    EXPECT_EQ(transform->getTileTransformationProbability(), 50);
    EXPECT_EQ(transform->getTransformToTileId(), 7);

    // Larger than 2147483647, so a bet squeezed into 32 bits on the way would be noticed.
    auto bet = std::dynamic_pointer_cast<FixedBetProperty>(FixedBetProperty(5000000000LL).clone());
    ASSERT_TRUE(bet);
    EXPECT_EQ(bet->getValue(), 5000000000LL);
}

TEST_F(GameModePropertiesTest, ContainerKeepsOnePropertyPerTypeTheLastAdded) {
    GameModePropertyContainer container;
    container.addProperty(std::make_shared<XpMultiplierProperty>(2));
    // Same type as before, so 3 takes the place of 2.
    container.addProperty(std::make_shared<XpMultiplierProperty>(3));
    EXPECT_EQ(container.getProperty<XpMultiplierProperty>(Type::XpMultiplier)->getValue(), 3);
    // The requested class may be a base of the stored one; a class that does not fit is refused.
    EXPECT_EQ(container.getProperty<GameModeProperty>(Type::XpMultiplier)->getType(), Type::XpMultiplier);
    EXPECT_FALSE(container.hasProperty(Type::FreeSpinCount));
    // Reached by reference too, as its own type or its base, and set through it.
    container.propertyAt<XpMultiplierProperty>(Type::XpMultiplier).setValue(5);
    EXPECT_EQ(container.propertyAt<XpMultiplierProperty>(Type::XpMultiplier).getValue(), 5);
    EXPECT_EQ(container.propertyAt<GameModeProperty>(Type::XpMultiplier).getType(), Type::XpMultiplier);
    EXPECT_EQ(container.getProperty<XpMultiplierProperty>(Type::XpMultiplier)->getValue(), 5);
}

TEST_F(GameModePropertiesTest, ContainerAccessRules) {
    GameModePropertyContainer container;
    container.addProperty(std::make_shared<FreeSpinCountProperty>(4, 4));
    expectViolation([&] { container.addProperty(nullptr); }, "Cannot add a property with value null");
    expectViolation([&] { container.getProperty<MultiplierProperty>(Type::Multiplier); },
                    "Trying to access a non existent property");
    // The property is there, but it is a free-spin count and not a multiplier, so the type and the
    // class asked for have to agree.
    expectViolation([&] { container.getProperty<MultiplierProperty>(Type::FreeSpinCount); },
                    "Wrong Property type expected");
    expectViolation([&] { container.propertyAt<MultiplierProperty>(Type::Multiplier); },
                    "Trying to access a non existent property");
    expectViolation([&] { container.propertyAt<MultiplierProperty>(Type::FreeSpinCount); },
                    "Wrong Property type expected");
}

TEST_F(GameModePropertiesTest, ContainerCopiesShareAndClonesRenew) {
    GameModePropertyContainer source;
    source.addProperty(std::make_shared<FreeSpinCountProperty>(1, 1000000));
    source.addProperty(std::make_shared<PopAndDropProperty>(true));

    GameModePropertyContainer copy = source;
    // Equal pointers: a value set through one container is seen through the other.
    EXPECT_EQ(copy.getProperty<FreeSpinCountProperty>(Type::FreeSpinCount),
              source.getProperty<FreeSpinCountProperty>(Type::FreeSpinCount));

    GameModePropertyContainer clones;
    // Each property gets a new object here, so a later change to a clone leaves the source as it
    // was.
    clones.addPropertyClones(source);
    EXPECT_NE(clones.getProperty<GameModeProperty>(Type::FreeSpinCount),
              source.getProperty<GameModeProperty>(Type::FreeSpinCount));
    EXPECT_TRUE(clones.getProperty<PopAndDropProperty>(Type::PopAndDrop)->getValue());

    GameModePropertyContainer selected;
    selected.addPropertyCloneIfExists(source, Type::PopAndDrop);
    // A type that the source does not have is skipped quietly, where getProperty would stop.
    selected.addPropertyCloneIfExists(source, Type::Multiplier);
    EXPECT_TRUE(selected.hasProperty(Type::PopAndDrop));
    EXPECT_FALSE(selected.hasProperty(Type::Multiplier));
    EXPECT_FALSE(selected.hasProperty(Type::FreeSpinCount));
}

TEST_F(GameModePropertiesTest, PropertyTypeNamesFollowTypeOrder) {
    GameModePropertyContainer container;
    EXPECT_EQ(container.getPropertyTypeNames(), "");
    container.addProperty(std::make_shared<MultiplierProperty>(2, 2));
    // Added second but listed first: the order of the types decides, not the order of adding.
    container.addProperty(std::make_shared<FreeSpinCountProperty>(3, 3));
    EXPECT_EQ(container.getPropertyTypeNames(), "FreeSpinCountProperty, MultiplierProperty");
}

TEST_F(GameModePropertiesTest, GameModesBuiltFromGameModesOwnClones) {
    GameMode source("FreeSpins");
    source.addProperty(std::make_shared<FreeSpinCountProperty>(1, 1000000));
    source.addProperty(std::make_shared<EmptySpaceAboveAndBelowProperty>(true));
    // Keeping this pointer also keeps the object alive, so no new property can appear at its
    // address and confuse the comparison below.
    const auto sourceFreeSpins = source.getProperties().getProperty<GameModeProperty>(Type::FreeSpinCount);

    GameMode copied(source);
    // The move clones just like the copy, so the source can be read again afterwards.
    GameMode moved(std::move(source));
    GameMode cloned = copied.clone();
    for (const GameMode* mode : {&copied, &moved, &cloned}) {
        EXPECT_EQ(mode->getName(), "FreeSpins");
        EXPECT_TRUE(mode->hasProperty(Type::EmptySpaceAboveAndBelow));
        // Compares objects and not counts, since two draws could give the same number.
        EXPECT_NE(mode->getProperties().getProperty<GameModeProperty>(Type::FreeSpinCount), sourceFreeSpins);
    }
    // Moving from a game mode leaves it with its own properties.
    EXPECT_EQ(source.getProperties().getProperty<GameModeProperty>(Type::FreeSpinCount), sourceFreeSpins);
    EXPECT_EQ(GameMode::getDefaultGameModeName(), "Default");
}

}  // namespace
