/*
 * Parses one small fixture level per feature and checks what the parser stored for it, mostly in
 * the extra flags of the tiles and partly in the properties of the game modes. A test names a JSON
 * fixture, parseFixture reads it into the inherited parser, and tiles are then looked up by game
 * mode and tile name. The recurring point is that a tile belongs to a mode: the same name can
 * carry different flags in two modes, or be absent from one of them.
 */
#include "level/extraflags/ClassicNudgExtraFlag.h"
#include "level/extraflags/MegaExtraFlag.h"
#include "level/extraflags/StackedExtraFlag.h"
#include "level/extraflags/StackedSingleExtraFlag.h"
#include "level/extraflags/StickyExtraFlag.h"
#include "level/properties/TransformProperty.h"
#include "level/extraflags/TransformerExtraFlag.h"
#include "LevelTestSupport.h"

namespace {

using Type = GameModeProperty::Type;

// Small complete levels, one per feature, parsed the way a level bundle is.
class FeatureLevelTest : public LevelParserTest {
protected:
    // The parser is a member of the fixture and keeps the level, so a test may ignore the returned
    // reference and still reach its tiles through tileOf.
    const LevelData& parseFixture(const char* name) {
        parser.parseLevelDataFromText(readFixture(name));
        return parser.getLevelData();
    }
};

TEST_F(FeatureLevelTest, MegaTilesTakeTheirBlockPerMode) {
    parseFixture("mega.json");
    const auto& dragon = tileOf("Default", "Dragon").extraFlags.megaExtraFlag;
    ASSERT_NE(dragon, nullptr);
    EXPECT_EQ(dragon->reelCount, 2);
    EXPECT_EQ(dragon->rowCount, 2);
    EXPECT_EQ(tileOf("Default", "Dragon").extraFlags.getHeights(), std::vector<int>{2});
    EXPECT_FALSE(tileOf("Default", "Dragon").isValidMysteryReplacer());

    // The same tile has its own block here, 3 reels wide and 4 high, so neither size may be taken
    // from Default.
    const auto& freeSpinsDragon = tileOf("FreeSpins", "Dragon").extraFlags.megaExtraFlag;
    ASSERT_NE(freeSpinsDragon, nullptr);
    EXPECT_EQ(freeSpinsDragon->reelCount, 3);
    EXPECT_EQ(tileOf("FreeSpins", "Dragon").extraFlags.getHeights(), std::vector<int>{4});
    EXPECT_EQ(tileOf("FreeSpins", "Dragon").probabilities, (std::vector<float>{0, 0, 5, 0, 0}));
    // The most valuable tile where it can land, the best of the rest elsewhere.
    EXPECT_EQ(tileOf("Default", "Dragon").isMostHighValueSymbol, (std::vector<bool>{true, false, true, false, false}));
    // On the five reels these flags are the exact opposite of Dragon's, so each reel has one of
    // the two marked: Dragon on 0 and 2, Ace on 1, 3 and 4.
    EXPECT_EQ(tileOf("Default", "Ace").isMostHighValueSymbol, (std::vector<bool>{false, true, false, true, true}));
}

TEST_F(FeatureLevelTest, StickyTilesMoveAndStartAsConfigured) {
    parseFixture("sticky.json");
    const auto& base = tileOf("Default", "Star").extraFlags;
    ASSERT_NE(base.stickyExtraFlag, nullptr);
    EXPECT_TRUE(base.isWild);
    EXPECT_EQ(base.stickyExtraFlag->duration, 3);
    EXPECT_TRUE(base.stickyExtraFlag->directionData.isRandom);
    EXPECT_FALSE(base.stickyExtraFlag->startData.isConfigured);

    const auto& feature = tileOf("StickySpins", "Star").extraFlags.stickyExtraFlag;
    ASSERT_NE(feature, nullptr);
    EXPECT_FALSE(feature->isWinDependent);
    EXPECT_EQ(feature->directionData.reel, -1);
    EXPECT_EQ(feature->directionData.row, 0);
    // Vectors compare element by element, so the order of the start positions is checked too.
    EXPECT_EQ(feature->startData.tilePositions, (std::vector<TilePosition>{{4, 1}, {4, 0}}));
    // A null result is how findTile reports a tile the mode does not have.
    EXPECT_EQ(findTile(parser.getLevelData(), "Default", "Totem"), nullptr);
    EXPECT_EQ(tileOf("StickySpins", "Totem").extraFlags.getHeights(), (std::vector<int>{1, 2}));
}

TEST_F(FeatureLevelTest, EachModesTransformerTurnsTilesIntoATileOfThatMode) {
    parseFixture("transformer.json");
    const auto& base = tileOf("Default", "Wizard").extraFlags.transformerExtraFlag;
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->activationProbability, 30);
    EXPECT_EQ(base->tileTransformationProbability, 50);
    EXPECT_EQ(base->getTransformToTileId(), 1);
    EXPECT_FALSE(base->isWinDependent);
    EXPECT_TRUE(base->affectsNeighborsOnly);

    const auto& feature = tileOf("FreeSpins", "Wizard").extraFlags.transformerExtraFlag;
    ASSERT_NE(feature, nullptr);
    // Two different pointers mean that the modes do not share one transformer; a shared one could
    // not give both target ids, 1 and 2.
    EXPECT_NE(feature, base);
    EXPECT_EQ(feature->transformToTileName, "Prince");
    EXPECT_EQ(feature->getTransformToTileId(), 2);
    EXPECT_TRUE(tileOf("FreeSpins", "Wizard").extraFlags.isWild);
}

TEST_F(FeatureLevelTest, MysteryTilesHavePlainStandIns) {
    parseFixture("mystery.json");
    EXPECT_TRUE(tileOf("Default", "Mask").extraFlags.isMystery);
    EXPECT_EQ(tileOf("Default", "Mask").extraFlags.getHeights(), (std::vector<int>{1, 3}));
    // Covers both outcomes, including the mystery tile itself, which must not count as a
    // replacement.
    const std::pair<const char*, bool> replacers[] = {
        {"Mask", false}, {"Lute", true}, {"Harp", true}, {"Drum", false}, {"Gem", false},
    };
    for (const auto& [name, replaces] : replacers) {
        EXPECT_EQ(tileOf("Default", name).isValidMysteryReplacer(), replaces) << name;
    }
}

TEST_F(FeatureLevelTest, TransformModeTargetsATileOfItsOwnMode) {
    const LevelData& level = parseFixture("transform_mode.json");
    auto transform = level.gameModeNameToGameModeProperties.at("Golden").getProperty<TransformProperty>(Type::Transform);
    EXPECT_EQ(transform->getTransformationProbabilityPerSpin(), 35);
    EXPECT_EQ(transform->getTileTransformationProbability(), 20);
    EXPECT_EQ(transform->getTransformToTileId(), 9);
    // Asked with hasProperty because getProperty stops with a violation when the type is absent.
    EXPECT_FALSE(level.gameModeNameToGameModeProperties.at("Default").hasProperty(Type::Transform));
    EXPECT_EQ(findTile(level, "Default", "Crown"), nullptr);
}

TEST_F(FeatureLevelTest, NudgeLevelMarksItsNudgeModes) {
    const LevelData& level = parseFixture("nudge.json");
    // Comparing the whole map also fails if a further mode is listed or one is missing.
    EXPECT_EQ(level.isAnyNudgeTileDefinedInLevel, (std::map<std::string, bool>{{"Default", true}, {"Respins", true}}));
    using Direction = ClassicNudgExtraFlag::Direction;
    EXPECT_EQ(tileOf("Default", "Seven").extraFlags.classicNudgExtraFlag->direction, Direction::Up);
    EXPECT_EQ(tileOf("Respins", "Seven").extraFlags.classicNudgExtraFlag->direction, Direction::Down);
    EXPECT_EQ(tileOf("Default", "Cherry").extraFlags.classicNudgExtraFlag->direction, Direction::BothWays);
    // Respins stays marked although Cherry is not among its tiles, because its own Seven nudges.
    EXPECT_EQ(findTile(level, "Respins", "Cherry"), nullptr);
    // Empty space written on the default mode reaches the other mode too.
    EXPECT_TRUE(level.gameModeNameToGameModeProperties.at("Respins").hasProperty(Type::EmptySpaceAboveAndBelow));
}

}  // namespace
