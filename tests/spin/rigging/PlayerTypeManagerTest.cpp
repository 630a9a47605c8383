/*
 * Follows a player's type through the first-time experience (FTUX), the prompts to choose a type,
 * a configured type, restarts and damaged stored values. Three things decide the outcome together:
 * the rigging configuration, the player's total of spins, and the key-value store that outlives a
 * manager. Tests call start() to build a manager on the fixture's player, then spin() to advance
 * it, and compare its answers with the stored keys and the analytics events. Calling start() again
 * within a test stands for a restart, because store and player stay.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlayerTestSupport.h"
#include "RiggingTestSupport.h"
#include "spin/rigging/PlayerTypeManager.h"

namespace {

using Events = std::vector<std::string>;

class PlayerTypeManagerTest : public PlayerTest {
protected:
    // A new manager (as after a restart) on a configuration with that FTUX length, prompt spacing
    // and configured type.
    PlayerTypeManager& start(int ftuxSpinCount, const std::string& playerType = "", int spinsBetweenPrompts = 20) {
        // The numbers and the type go in as configuration text, which is why callers pass a type
        // with its own JSON quotes, as in "Casino" inside a raw string.
        RiggingText text;
        text.spinsBetweenPrompts = std::to_string(spinsBetweenPrompts);
        text.playerType = playerType;
        text.spinNumberBasedRig = spinNumberRig(R"([{"Range": [3, 5]}])", ftuxSpinCount);
        return startPlayerTypes(*player, text, configuration, manager);
    }

    // One spin as the game counts it: the manager's startSpin sees the total before this spin.
    void spin() {
        // With the two steps swapped, an FTUX of 10 would end on the ninth spin, since startSpin
        // would then already see a total of 9.
        manager->startSpin();
        ++player->m_playerData.totalSpins;
    }

    // Declared before the manager and therefore destroyed after it.
    std::optional<RiggingConfiguration> configuration;
    std::unique_ptr<PlayerTypeManager> manager;
};

TEST_F(PlayerTypeManagerTest, ANewPlayerGoesThroughTheFirstTimeExperienceAndIsThenAskedToChoose) {
    PlayerTypeManager& types = start(10);
    EXPECT_EQ(types.getPlayerType(), PlayerType::FTUX);
    EXPECT_EQ(store().getString("PLAYER_TYPE"), "FTUX");
    EXPECT_EQ(customEvents(), (Events{"PlayerFTUX=1"}));
    EXPECT_TRUE(types.isPlayerTypeChoicePopupEnabled());

    // These nine spins start with totals 0 to 8, all short of the last FTUX spin.
    for (int total = 0; total < 9; ++total) {
        spin();
        EXPECT_TRUE(types.isInFirstTimeUserExperience()) << total;
        EXPECT_FALSE(types.shouldPromptToChoosePlayerTypeInCurrentSpin()) << total;
    }
    EXPECT_EQ(types.getSpinsSinceLastPromptToChoosePlayerType(), 0);  // FTUX spins do not count

    spin();  // the total is 9 when this spin starts
    EXPECT_EQ(types.getPlayerType(), PlayerType::CASUAL);
    EXPECT_EQ(store().getString("PLAYER_TYPE"), "Casual");
    // Casual is only the type the player falls back to here. The choice still counts as open, and
    // the prompts depend on that.
    EXPECT_FALSE(types.isPlayerTypeChoiceMade());
    EXPECT_TRUE(types.shouldPromptToChoosePlayerTypeInCurrentSpin());
    EXPECT_TRUE(types.shouldPromptToChoosePlayerTypeAfterFTUX());
    EXPECT_EQ(customEvents(), (Events{"PlayerFTUX=1", "PlayerCasual=1"}));
}

TEST_F(PlayerTypeManagerTest, PromptsFollowEveryConfiguredNumberOfCountedSpinsUntilAChoice) {
    PlayerTypeManager& types = start(10, "", 20);
    for (int i = 0; i < 10; ++i) {
        spin();
    }
    ASSERT_TRUE(types.shouldPromptToChoosePlayerTypeInCurrentSpin());
    // Reporting the prompt as shown ends the request and starts the count for the next one,
    // whether or not a type was picked.
    types.promptedToChoosePlayerType();  // dismissed
    EXPECT_TRUE(store().getBool("IS_PLAYER_TYPE_CHOICE_PROMPT_SHOWN_AFTER_FTUX"));
    EXPECT_FALSE(types.shouldPromptToChoosePlayerTypeInCurrentSpin());

    // Nineteen counted spins stay quiet and the twentieth, after the loop, asks again.
    for (int i = 1; i < 20; ++i) {
        spin();
        EXPECT_FALSE(types.shouldPromptToChoosePlayerTypeInCurrentSpin()) << i;
    }
    spin();
    EXPECT_TRUE(types.shouldPromptToChoosePlayerTypeInCurrentSpin());
    // The count stays at 20 until the prompt is reported as shown; five more spins after that
    // report give the 5 read below.
    EXPECT_EQ(store().getInt("SPINS_SINCE_LAST_PROMPT_TO_CHOOSE_PLAYER_TYPE"), 20);

    // The count survives a restart.
    types.promptedToChoosePlayerType();
    for (int i = 0; i < 5; ++i) {
        spin();
    }
    // By now the total is 35 spins, well past the FTUX length of 10, so the new manager goes on
    // with Casual instead of beginning the experience again.
    PlayerTypeManager& again = start(10, "", 20);
    EXPECT_EQ(again.getSpinsSinceLastPromptToChoosePlayerType(), 5);
    EXPECT_EQ(again.getPlayerType(), PlayerType::CASUAL);

    again.choosePlayerTypeCasino();
    EXPECT_TRUE(store().getBool("IS_PLAYER_TYPE_CHOICE_MADE"));
    EXPECT_EQ(store().getString("PLAYER_TYPE"), "Casino");
    // Forty spins are twice the prompt spacing, so a count that still ran would have asked within
    // the loop.
    for (int i = 0; i < 40; ++i) {
        spin();
        EXPECT_FALSE(again.shouldPromptToChoosePlayerTypeInCurrentSpin());
    }
    EXPECT_EQ(again.getSpinsSinceLastPromptToChoosePlayerType(), 5);  // no longer counted
    EXPECT_EQ(customEvents().back(), "PlayerCasino=1");
}

TEST_F(PlayerTypeManagerTest, AConfiguredTypeIsFinalAndNeverPrompted) {
    PlayerTypeManager& types = start(0, R"("Casino")");
    EXPECT_EQ(types.getPlayerType(), PlayerType::CASINO);
    EXPECT_FALSE(types.isInFirstTimeUserExperience());
    EXPECT_TRUE(types.isPlayerTypeChoiceMade());
    EXPECT_FALSE(types.isPlayerTypeChoicePopupEnabled());
    EXPECT_EQ(customEvents(), (Events{"PlayerCasino=1", "PlayerCasino=1"}));  // the choice, then init's own
    // More spins than the spacing of 20, so a prompt that was merely delayed would show up.
    for (int i = 0; i < 30; ++i) {
        spin();
        EXPECT_FALSE(types.shouldPromptToChoosePlayerTypeInCurrentSpin());
    }
    expectViolation([&] { types.choosePlayerTypeCasual(); },
                    "When player type configured it can't be selected from pop up");

    // A configured type also ends an FTUX.
    player->m_playerData.totalSpins = 0;
    store().setString("PLAYER_TYPE", "Casual");
    store().setBool("IS_PLAYER_TYPE_CHOICE_MADE", false);
    // With a total of 0 and a length of 3, the experience takes precedence over both the stored
    // and the configured Casual until its last spin.
    PlayerTypeManager& withFtux = start(3, R"("Casual")");
    EXPECT_EQ(withFtux.getPlayerType(), PlayerType::FTUX);
    spin();
    spin();
    EXPECT_EQ(withFtux.getPlayerType(), PlayerType::FTUX);
    spin();  // the third spin: the total is 2
    EXPECT_EQ(withFtux.getPlayerType(), PlayerType::CASUAL);
    // Unlike the fallback to Casual without a configured type, this change also closes the choice.
    EXPECT_TRUE(withFtux.isPlayerTypeChoiceMade());
}

TEST_F(PlayerTypeManagerTest, WithoutFirstTimeExperienceTheStoredTypeStaysAndNoPromptComes) {
    PlayerTypeManager& types = start(0);
    EXPECT_EQ(types.getPlayerType(), PlayerType::CASUAL);
    EXPECT_FALSE(types.isPlayerTypeChoicePopupEnabled());
    // Neither a prompt nor a count is expected: 25 spins exceed the spacing of 20, and the counter
    // still reads 0 afterwards.
    for (int i = 0; i < 25; ++i) {
        spin();
        EXPECT_FALSE(types.shouldPromptToChoosePlayerTypeInCurrentSpin());
    }
    EXPECT_EQ(types.getSpinsSinceLastPromptToChoosePlayerType(), 0);
}

TEST_F(PlayerTypeManagerTest, ReturningToTheForegroundPostsTheTypeAgain) {
    start(10);
    // Drops the event posted by start(), so that what is compared next comes from the foreground
    // change alone.
    javaPart->clear();
    foreground();
    EXPECT_EQ(customEvents(), (Events{"PlayerFTUX=1"}));
    manager->choosePlayerTypeCasual();
    // Choosing a type posts an event of its own, which must not mix with the two expected below:
    // one from the foreground change, one from startSession().
    javaPart->clear();
    foreground();
    manager->startSession();
    EXPECT_EQ(customEvents(), (Events{"PlayerCasual=1", "PlayerCasual=1"}));

    manager.reset();  // the listener leaves with its manager
    javaPart->clear();
    // A listener left registered would be called here for a manager that no longer exists.
    foreground();
    EXPECT_TRUE(customEvents().empty());
}

TEST_F(PlayerTypeManagerTest, StoredValuesTheRulesCannotExplainAreRepaired) {
    store().setString("PLAYER_TYPE", "Whale");
    PlayerTypeManager& unknown = start(0);
    EXPECT_EQ(unknown.getPlayerType(), PlayerType::CASUAL);
    // An unknown stored name is logged once and replaced, whereas looking up an unknown name
    // directly is a violation, as the last test shows. The count covers every line logged since
    // the fixture was built.
    EXPECT_EQ(logLines.size(), 1u);

    // An FTUX stored under a configuration that had one, read under one that has none.
    store().setString("PLAYER_TYPE", "FTUX");
    javaPart->clear();
    PlayerTypeManager& stale = start(0);
    EXPECT_EQ(stale.getPlayerType(), PlayerType::CASUAL);
    EXPECT_EQ(store().getString("PLAYER_TYPE"), "Casual");
    // The repair is no choice by the player, so the flag stays false.
    EXPECT_FALSE(stale.isPlayerTypeChoiceMade());
    EXPECT_EQ(customEvents(), (Events{"PlayerCasual=1", "PlayerCasual=1"}));

    store().setString("PLAYER_TYPE", "FTUX");
    // The same stale FTUX gives way to the configured type instead of Casual, and this time the
    // choice counts as made.
    PlayerTypeManager& configured = start(0, R"("Casino")");
    EXPECT_EQ(configured.getPlayerType(), PlayerType::CASINO);
    EXPECT_TRUE(configured.isPlayerTypeChoiceMade());
}

TEST_F(PlayerTypeManagerTest, NamesAndMisuse) {
    PlayerTypeManager types(*player);
    // A manager built directly has no configuration yet, so it cannot start a spin, though the
    // name lookups below work without one.
    expectViolation([&] { types.startSpin(); }, "m_riggingConfiguration is not set");
    EXPECT_EQ(types.getStringForPlayerType(PlayerType::FTUX), "FTUX");
    EXPECT_EQ(types.getPlayerTypeForString("Casino"), PlayerType::CASINO);
    // Names are matched with their case: "Casino" is found, "casino" is not.
    expectViolation([&] { (void)types.getPlayerTypeForString("casino"); }, "PlayerType is not found for string");
    expectViolation([&] { (void)types.getStringForPlayerType(static_cast<PlayerType>(7)); },
                    "String for the player choice is not found");
}

}  // namespace
