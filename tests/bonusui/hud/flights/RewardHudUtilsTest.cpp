/*
 * Checks the two decisions that RewardHudUtils makes for a reward flight from a box to the HUD.
 * The first test fills a box's logic, builds the element from it and asks whether a given kind of
 * reward in it is worth a flight. The second asks for the animation record of a kind and expects a
 * pointer into the HUD config, or null when the record would show nothing or the kind has no
 * record. Both run from tables, with a trace that names the failing entry.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../../boxes/BoxScenes.h"
#include "bonusengine/config/BonusGameHUDAssetsConfig.h"
#include "bonusui/hud/RewardHudUtils.h"

using namespace box_scenes;

namespace {

class RewardHudUtilsTest : public BoxSceneFixture {
protected:
    // Selects the box scene before a test body runs, so that makeBox can be called there straight
    // away.
    RewardHudUtilsTest() { useBoxScene(); }
};

TEST_F(RewardHudUtilsTest, OnlyRewardsWorthAFlightTravel) {
    struct Case {
        const char* what;
        BonusRewardType type;
        // Changes a default box just enough for its case; the fields it leaves alone keep their
        // defaults.
        std::function<void(BonusGameBox&)> give;
        bool travels;
    };
    // Multipliers travel only above 1: a bet multiplier of 1.0 or 0.5 stays and 1.5 flies. Counts
    // travel from 1 upwards. For picks it is extraPicks that counts, so nextRoundPicks = 3 alone
    // gives no flight. Gems and game modes stay even when the box holds them.
    const std::vector<Case> cases = {
        {"one bet of coins", BonusRewardType::Coins, [](auto& b) { b.bonusReward.betMultiplier = 1.0f; }, false},
        {"half a bet", BonusRewardType::Coins, [](auto& b) { b.bonusReward.betMultiplier = 0.5f; }, false},
        {"one and a half bets", BonusRewardType::Coins, [](auto& b) { b.bonusReward.betMultiplier = 1.5f; }, true},
        {"an outcome multiplier of 1", BonusRewardType::OutcomeMultiplier, [](auto& b) { b.outcomeMultiplier = 1.0f; },
         false},
        {"an outcome multiplier of 1.5", BonusRewardType::OutcomeMultiplier,
         [](auto& b) { b.outcomeMultiplier = 1.5f; }, true},
        {"a win multiplier of 1", BonusRewardType::TransitionMultiplier,
         [](auto& b) { b.transitionReward.multiplier = 1; }, false},
        {"a win multiplier of 2", BonusRewardType::TransitionMultiplier,
         [](auto& b) { b.transitionReward.multiplier = 2; }, true},
        {"no free spins", BonusRewardType::FreeSpins, [](auto&) {}, false},
        {"a free spin", BonusRewardType::FreeSpins, [](auto& b) { b.transitionReward.freeSpinCount = 1; }, true},
        {"no extra picks", BonusRewardType::Picks, [](auto& b) { b.nextRoundPicks = 3; }, false},
        {"an extra pick", BonusRewardType::Picks, [](auto& b) { b.extraPicks = 1; }, true},
        {"gems never fly", BonusRewardType::Gems, [](auto& b) { b.bonusReward.gems = 100; }, false},
        {"nor a game mode", BonusRewardType::GameMode, [](auto& b) { b.transitionReward.gameMode = "Bonus"; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new logic box per case keeps a reward given in one case from leaking into the next.
        BonusGameBox logic;
        c.give(logic);
        PickableBoxElement* box = makeBox(logic);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(RewardHudUtils::boxContainsReward(c.type, *box), c.travels);
    }
}

TEST_F(RewardHudUtilsTest, AKindTravelsWithItsOwnRecordWhenThatRecordShowsSomething) {
    BonusGameHUDAssetsConfig hud;
    using Record = BoxToHudAnimationAssetsConfig BonusGameHUDAssetsConfig::*;
    // Pairs each kind with a pointer to its member in the config, so the same loops can fill and
    // compare the right record in whichever config object they are given.
    const std::vector<std::pair<BonusRewardType, Record>> kinds = {
        {BonusRewardType::Coins, &BonusGameHUDAssetsConfig::m_coinsAnimation},
        {BonusRewardType::OutcomeMultiplier, &BonusGameHUDAssetsConfig::m_multiplierAnimation},
        {BonusRewardType::TransitionMultiplier, &BonusGameHUDAssetsConfig::m_transitionMultiplierAnimation},
        {BonusRewardType::FreeSpins, &BonusGameHUDAssetsConfig::m_freeSpinsAnimation},
        {BonusRewardType::Picks, &BonusGameHUDAssetsConfig::m_picksAnimation},
    };
    // A duration alone is no animation.
    for (const auto& [type, record] : kinds) (hud.*record).m_movementDuration = 0.5f;
    for (const auto& [type, record] : kinds) {
        SCOPED_TRACE(static_cast<int>(type));
        EXPECT_EQ(RewardHudUtils::getBoxToHudAnimationConfig(type, hud), nullptr);
    }
    // Each entry sets a single field, which proves that any one of the four is enough to make a
    // record count as showing something.
    const std::vector<std::function<void(BoxToHudAnimationAssetsConfig&)>> showings = {
        [](auto& r) { r.m_flyAnimation = "Fly.csb"; }, [](auto& r) { r.m_hitRewardAnimation = "Hit.csb"; },
        [](auto& r) { r.m_hitHudAnimation = "Hit.csb"; }, [](auto& r) { r.m_showRewardOnFly = true; }};
    for (const auto& showing : showings) {
        for (const auto& [type, record] : kinds) {
            SCOPED_TRACE(static_cast<int>(type));
            // Only the record under test is filled in this new config. Comparing addresses then
            // shows that the result is that very record and not a copy, so it is valid only as
            // long as the config is.
            BonusGameHUDAssetsConfig shown;
            showing(shown.*record);
            EXPECT_EQ(RewardHudUtils::getBoxToHudAnimationConfig(type, shown), &(shown.*record));
        }
    }
    // With all five records filled, a null result below can only come from the kind itself and not
    // from an empty record.
    BonusGameHUDAssetsConfig everything;
    for (const auto& [type, record] : kinds) (everything.*record).m_flyAnimation = "Fly.csb";
    for (const BonusRewardType other : {BonusRewardType::Gems, BonusRewardType::Rubies, BonusRewardType::XpMultiplier,
                                        BonusRewardType::GameMode, BonusRewardType::All}) {
        EXPECT_EQ(RewardHudUtils::getBoxToHudAnimationConfig(other, everything), nullptr);
    }
}

}  // namespace
