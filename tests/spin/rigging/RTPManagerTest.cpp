/*
 * Checks which player types receive the level's reward multiplier and count as high RTP. The
 * fixture loads a level whose multiplier is 1.25; each case then builds a type manager from a
 * configuration, and an RTPManager on top of it combines that type with the player's current
 * level.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "PlayerTestSupport.h"
#include "RiggingTestSupport.h"
#include "bonusengine/logic/GenericBonusGameParser.h"
#include "level/parser/LevelManager.h"
#include "level/parser/LevelParser.h"
#include "spin/rigging/PlayerTypeManager.h"
#include "spin/rigging/RTPManager.h"

namespace {

// The bundled first level with a reward multiplier, played as level 4.
class RTPManagerTest : public PlayerTest {
protected:
    RTPManagerTest() {
        engine::FileUtils& files = *engine::FileUtils::getInstance();
        std::string text = files.readText(std::string(SLOT_RESOURCES_DIR) + "levels/level1/LevelConfig.json");
        // Inserted right after the first brace, the entry becomes the first member of the root
        // object, and its trailing comma joins it to the existing ones.
        text.insert(text.find('{') + 1, R"("RewardMultiplier": 1.25,)");
        const std::string path = harness.writablePath() + "LevelConfig.json";
        // A fatal ASSERT cannot be used in a constructor, as it returns from the function.
        EXPECT_TRUE(files.writeText(path, text));
        levels.load(path, 4);
        // The player must stand on the index the level was loaded under, or the multiplier would
        // be sought on another level.
        player->currentLevelIndex = 4;
    }

    PlayerTypeManager& typesFor(int ftuxSpinCount, const std::string& playerType) {
        RiggingText text;
        text.playerType = playerType;
        text.spinNumberBasedRig = spinNumberRig(R"([{"Range": [1, 2]}])", ftuxSpinCount);
        return startPlayerTypes(*player, text, configuration, types);
    }

    // The order of these members matters: the level parser is built from the bonus game parser,
    // and the level manager from the level parser.
    GenericBonusGameParser bonusGameParser;
    LevelParser parser{bonusGameParser};
    LevelManager levels{parser, ProgressionMechanic::Nonlinear};
    std::optional<RiggingConfiguration> configuration;
    std::unique_ptr<PlayerTypeManager> types;
};

TEST_F(RTPManagerTest, OnlyCasinoPlayersPlayWithoutTheLevelsRewardMultiplier) {
    struct Case {
        int ftuxSpinCount;
        std::string configuredType;
        PlayerType expectedType;
        float multiplier;
        bool highRtp;
    };
    const Case cases[] = {
        {10, "", PlayerType::FTUX, 1.25f, true},
        {0, R"("Casual")", PlayerType::CASUAL, 1.25f, true},
        {0, R"("Casino")", PlayerType::CASINO, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.expectedType));
        // The store is shared by all cases, so a type or choice kept from the previous one would
        // influence the next manager.
        store().remove("PLAYER_TYPE");
        store().remove("IS_PLAYER_TYPE_CHOICE_MADE");
        // No spin has been counted, so a length of 10 yields FTUX and a length of 0 lets the
        // configured type apply at once.
        PlayerTypeManager& playerTypes = typesFor(c.ftuxSpinCount, c.configuredType);
        ASSERT_EQ(playerTypes.getPlayerType(), c.expectedType);
        const RTPManager rtp(playerTypes, *player, levels);
        EXPECT_FLOAT_EQ(rtp.getRewardMultiplier(), c.multiplier);
        EXPECT_EQ(rtp.isHighRtp(), c.highRtp);
    }
}

}  // namespace
