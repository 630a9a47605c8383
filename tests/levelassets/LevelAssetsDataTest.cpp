/*
 * Pins down the plain records behind a level's presentation: the defaults a new record starts
 * with, and the rules their constructors enforce. The records are built directly, without a
 * parser, so a failure here points at the record itself. Refused input is expected as a contract
 * violation with a given message, and accepted input is read back from the fields. Meter tile
 * configs get extra attention because they live in a std::set, where their operator< decides both
 * the order and what counts as a duplicate.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LevelAssetsTestSupport.h"
#include "hud/meters/MeterConfigData.h"
#include "levelassets/LevelAssetsData.h"

namespace {

// Node names are fixed and valid, so a test varies just the name, start or sound it is about.
MeterTileConfig meterTile(const std::string& name, float x = 0.0f, float y = 0.0f,
                          const std::string& sound = "flowSfx") {
    return MeterTileConfig(name, "flow", "explosion", engine::Vec2(x, y), sound);
}

// The sameness a std::set works with: neither config sorts before the other. Fields that operator<
// ignores may still differ.
bool equivalent(const MeterTileConfig& a, const MeterTileConfig& b) { return !(a < b) && !(b < a); }

TEST_F(ContractTest, ANewLevelRecordHoldsEveryDefault) {
    const LevelAssetsData data;
    EXPECT_FLOAT_EQ(data.teaserStripMultiplier, 2.0f);
    EXPECT_EQ(data.spinCountToShowLevelRandomAnimation, 0);
    EXPECT_FALSE(data.hasTensionSequence);
    EXPECT_TRUE(data.tensionSequenceName.empty());
    EXPECT_FALSE(data.bigWinDataPerRtp.getRegularBigWinData().isConfigured());
    EXPECT_FALSE(data.bigWinDataPerRtp.getHighRtpBigWinData().isConfigured());
    EXPECT_FALSE(data.levelWideTransformAnimation.isConfigured());
    EXPECT_FALSE(data.transformPositionAnimation.isConfigured());
    EXPECT_EQ(data.emptyTileView, SlotTileView());

    // ASSERT rather than EXPECT, because the next lines dereference the pointer and a null one
    // would crash the whole test program.
    ASSERT_NE(data.transformIntoGridAnimationData, nullptr);
    EXPECT_FLOAT_EQ(data.transformIntoGridAnimationData->m_duration, 0.7f);
    EXPECT_FLOAT_EQ(data.transformIntoGridAnimationData->m_interval, 0.0f);
    EXPECT_FALSE(data.transformIntoGridAnimationData->m_animationData.isConfigured());
    ASSERT_NE(data.transformerTileIntoGridAnimationData, nullptr);
    EXPECT_FLOAT_EQ(data.transformerTileIntoGridAnimationData->m_duration, 0.7f);
    EXPECT_FLOAT_EQ(data.transformerTileIntoGridAnimationData->m_interval, 0.0f);
    EXPECT_EQ(data.transformerTileIntoGridAnimationData->m_relativeStartPosition, engine::Vec2(0.0f, 0.0f));
    // Two records never share their projectile data.
    EXPECT_NE(LevelAssetsData().transformIntoGridAnimationData, data.transformIntoGridAnimationData);
}

TEST_F(ContractTest, TileViewsAreLookedUpByTileId) {
    LevelAssetsData data;
    TileViewProperties tile;
    SlotTileView scale;
    scale.programmaticAnimationId = ProgrammaticAnimationId::Scale;
    tile.addTileView(TileViewDataKey::Default, scale, 3);
    data.tileIdToTileViewPropertiesMap.emplace(3, tile);
    EXPECT_EQ(data.getTileViewPropertiesForTile(3).getDefaultTileView(), scale);
    // A tile without an entry is a violation, not a silent default view, so a caller must ask for
    // known tile ids only.
    expectViolation([&] { data.getTileViewPropertiesForTile(4); }, "tileViewProperties is missing from LevelAssetsData");
}

TEST_F(ContractTest, MeterTileConfigsAreOrderedByNameBytes) {
    EXPECT_TRUE(equivalent(meterTile("Coin", 0, 0, "a"), meterTile("Coin", 0, 0, "b")));
    // Two configs named "Coin" collapse into one element although their sounds differ, and the one
    // listed first is expected to stay.
    std::set<MeterTileConfig> configs{meterTile("Coin", 0, 0, "first"), meterTile("Coin", 0, 0, "second")};
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_EQ(configs.begin()->flowSoundName, "first");

    // Bytes compare unsigned: a name starting with a byte above 0x7f sorts after ASCII names.
    EXPECT_TRUE(meterTile("zeta") < meterTile("\xc3\xa9t\xc3\xa9"));
    // A name that is a prefix of another sorts first, and case matters: 'C' is 0x43 and 'c' is
    // 0x63, so "Coin" comes before "coin".
    EXPECT_TRUE(meterTile("Coin") < meterTile("CoinBig"));
    EXPECT_TRUE(meterTile("Coin") < meterTile("coin"));
}

TEST_F(ContractTest, AMeterTileConfigNeedsItsNamesAndAStartInsideTheTile) {
    // Both ends of the range belong to it, and an empty sound is accepted, unlike an empty name or
    // node name.
    const MeterTileConfig edges = meterTile("Coin", -1.0f, 1.0f, "");
    EXPECT_EQ(edges.flowParticleRelativeStartPosition, engine::Vec2(-1.0f, 1.0f));
    EXPECT_EQ(edges.flowSoundName, "");

    constexpr const char* kRange = "flowParticleRelativeStartPosition must be in range [-1.0,1.0]";
    struct Case {
        std::string name, flow, explosion;
        float x, y;
        const char* message;
    };
    // Each row but the last breaks a single rule. The range rows step just past one bound on one
    // axis, 1.01 for x and -1.01 for y, so a check that forgets an axis or a sign is noticed.
    const std::vector<Case> cases = {
        {"", "flow", "explosion", 0, 0, "Name must be not empty"},
        {"Coin", "", "explosion", 0, 0, "flowParticleNodeName must be not empty"},
        {"Coin", "flow", "", 0, 0, "flowExplosionParticleNodeName must be not empty"},
        {"Coin", "flow", "explosion", 1.01f, 0, kRange},
        {"Coin", "flow", "explosion", 0, -1.01f, kRange},
        // The name rule comes first.
        {"", "", "", 2, 2, "Name must be not empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        expectViolation([&] { MeterTileConfig(c.name, c.flow, c.explosion, engine::Vec2(c.x, c.y), "s"); }, c.message);
    }
}

TEST_F(ContractTest, TheDefaultMeterTileConfigIsTheBuiltInOne) {
    // The built-in values are spelled out here because MeterConfigData falls back to this config
    // when it is given none.
    const MeterTileConfig config;
    EXPECT_EQ(config.name, "Meter");
    EXPECT_EQ(config.flowParticleNodeName, "flowParticleAnimation");
    EXPECT_EQ(config.flowExplosionParticleNodeName, "flowExplosionParticle");
    EXPECT_EQ(config.flowParticleRelativeStartPosition, engine::Vec2(0.0f, 0.0f));
    EXPECT_EQ(config.flowSoundName, "MeeterSystem_Flow_Sound");
}

TEST_F(ContractTest, MeterConfigDataIsNeverWithoutATileConfig) {
    // An empty set is replaced by the built-in "Meter" config while the button flag is kept as
    // given, so readers can rely on at least one element.
    const MeterConfigData empty(true, {});
    EXPECT_TRUE(empty.getShowMeterActivateButton());
    ASSERT_EQ(empty.getMeterTileConfigSet().size(), 1u);
    EXPECT_EQ(empty.getMeterTileConfigSet().begin()->name, "Meter");

    const MeterConfigData defaults;
    EXPECT_FALSE(defaults.getShowMeterActivateButton());
    ASSERT_EQ(defaults.getMeterTileConfigSet().size(), 1u);
    EXPECT_EQ(defaults.getMeterTileConfigSet().begin()->name, "Meter");

    // Handed over as Gem, Coin and read back as Coin, Gem: the order is that of the names, not of
    // the arguments.
    const MeterConfigData given(false, {meterTile("Gem"), meterTile("Coin")});
    std::vector<std::string> names;
    for (const MeterTileConfig& config : given.getMeterTileConfigSet()) {
        names.push_back(config.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Coin", "Gem"}));
}

TEST_F(ContractTest, ProjectilesNeedAPositiveDurationAndAStartInsideTheTile) {
    const AnimationData projectile("projectile", "whoosh");
    const TransformIntoGridAnimationData noPause(projectile, 0.5f, 0.0f);
    EXPECT_FLOAT_EQ(noPause.m_interval, 0.0f);
    // The two limits differ at zero: a duration of 0 is refused, whereas an interval of 0 was
    // accepted just above.
    expectViolation([&] { TransformIntoGridAnimationData(projectile, 0.0f, 0.1f); }, "m_duration > 0");
    expectViolation([&] { TransformIntoGridAnimationData(projectile, 0.5f, -0.1f); }, "m_interval >= 0");

    // Animation and timing are taken over from the base record; only the start position is new,
    // and -1 and 1 are still inside.
    const TransformerTileIntoGridAnimationData corner(noPause, engine::Vec2(-1.0f, 1.0f));
    EXPECT_EQ(corner.m_animationData, projectile);
    EXPECT_FLOAT_EQ(corner.m_duration, 0.5f);
    for (const engine::Vec2& start : {engine::Vec2(1.5f, 0.0f), engine::Vec2(0.0f, -1.01f)}) {
        expectViolation([&] { TransformerTileIntoGridAnimationData(noPause, start); },
                        "relativeStartPosition must be in range [-1.0,1.0]");
    }
    // The transform command takes the transformer data as its base record.
    const std::shared_ptr<TransformIntoGridAnimationData> base =
        std::make_shared<TransformerTileIntoGridAnimationData>(corner);
    EXPECT_FLOAT_EQ(base->m_duration, 0.5f);
}

}  // namespace
