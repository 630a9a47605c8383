/*
 * Opens the lobby on the shipped catalogue and resources, checks the row of tiles and the bonus
 * wheel button, then taps the first tile and follows the events to the game's opening.
 */
#include <string>
#include <vector>

#include "LobbyTestSupport.h"
#include "core/EventNames.h"

namespace {

using namespace lobbytest;

// The lobby as the app shows it after the start-up chain: the shipped catalogue and content.
class LobbyEndToEndTest : public LobbyFixture<CatalogueTest> {
protected:
    LobbyEndToEndTest() : LobbyFixture<CatalogueTest>(onTheGamesResources()) {}
};

TEST_F(LobbyEndToEndTest, TheShippedLobbyOpensGameOneFromItsTile) {
    initialize();
    // The log has to listen before the lobby opens, or it would miss the loaded event.
    EventLog events({MainMenuScene::kLoadedEvent, EventNames::OPEN_INGAME_SCENE});
    MainMenuScene* scene = openLobby(true);
    harness.step(30);
    EXPECT_EQ(layerOf(scene)->getLoadingLayer(), nullptr);
    std::vector<int> row;
    for (engine::Node* tile : tiles(scene)) {
        row.push_back(tile->getTag());
    }
    EXPECT_EQ(row, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_NE(harness.find("**/scrollingPanel/**/bonus_wheel_spin_button", layerOf(scene)), nullptr);

    ASSERT_TRUE(harness.tap(tileOf(scene, 1)));
    ASSERT_EQ(events.names(), (std::vector<std::string>{"MAINMENU_LOADED_EVENT", "OPEN_INGAME_SCENE"}));
    EXPECT_EQ(events.entries[1].levelId, 1);
    EXPECT_EQ(parts->player.currentLevelIndex, 1);
    // Another 30 frames with the count still at 2 show that one tap opens the game only once.
    harness.step(30);
    EXPECT_EQ(events.entries.size(), 2u);
    EXPECT_EQ(harness.softAssertions(), std::vector<std::string>{}) << "every picture of the lobby is shipped";
}

}  // namespace
