/*
 * Checks how the lobby lays out its row of game tiles and how the row and the background scroll.
 * Tests set a catalogue, optionally promote other games or change the screen width, and only then
 * open the lobby, because positions are computed from the visible width while the row is built.
 * The expected gap comes from gapFor(), and tags() and expectClosedUp() reduce a row to its order
 * and its spacing. Tests of the parameterised fixture run once for each screen size, the others on
 * a single screen.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "LobbyTestSupport.h"
#include "../support/ScreenSizes.h"
#include "core/EventNames.h"
#include "engine/app/View.h"
#include "lobby/tiles/MoreGameButton.h"
#include "support/PromotedGames.h"

namespace {

using namespace lobbytest;

// The lobby's row of games over a catalogue of the app's own games.
class MainMenuRowTest : public LobbyTest {
protected:
    using LobbyTest::LobbyTest;
    // The promotion handlers are singletons and are destroyed after each test, whether or not it
    // promoted games. The resolution is reset only if promoteGames() chose one.
    ~MainMenuRowTest() override {
        MoreGamesHandler::destroyInstance();
        InstallationDetectionHandler::destroyInstance();
        if (m_resolutionChosen) {
            ResolutionSelector::reset();
        }
    }
    bool m_resolutionChosen = false;

    // The screen the lobby is laid out for: the design height, this width.
    static void setVisibleWidth(float width) {
        engine::View* view = engine::Director::getInstance()->getView();
        view->setFrameSize(width, 1152.0f);
        // With the height fixed, the visible width is the frame's width scaled by 1152 over the
        // frame's height. The frame is 1152 high, so the scale is 1 and a frame 1920 wide shows
        // 1920 units.
        view->setDesignResolutionSize(2048.0f, 1152.0f, engine::ResolutionPolicy::FixedHeight);
    }
    // The part of the width beyond 1400 is divided by 3.8: a screen 2048 wide gives 648 / 3.8,
    // about 170.53. The division is done in double and narrowed at the end.
    static float gapFor(float width) { return static_cast<float>((width - 1400.0) / 3.8); }
    // Promoted games, none installed, in this order, whose icons were downloaded.
    void promoteGames(int count) {
        test_support::chooseResolution();
        m_resolutionChosen = true;
        engine::ValueVector games;
        for (int index = 0; index < count; ++index) {
            const std::string icon = "icon" + std::to_string(index) + ".png";
            // Every icon gets the bytes of one bundled picture under its own name, and is in place
            // before the games are promoted.
            promotedgames::placeDownloadedFile(
                icon, files()->readBytes(std::string(SLOT_RESOURCES_DIR) + "gfx/MainMenu_glow.png"));
            // The second value falls from count to 1 as the index rises, which gives the games the
            // order in which they are listed.
            games.push_back(promotedgames::game("com.game" + std::to_string(index), count - index, icon, ""));
        }
        promotedgames::promote(games);
    }
    std::vector<int> tags(MainMenuScene* scene) const {
        std::vector<int> all;
        for (engine::Node* tile : tiles(scene)) {
            // Tiles of promoted games have no level to compare, so they all read as -1; the others
            // give their tag, which is the level number.
            all.push_back(dynamic_cast<MoreGameButton*>(tile) != nullptr ? -1 : tile->getTag());
        }
        return all;
    }
    // Every tile starts one gap after the end of the one before it.
    static void expectClosedUp(const std::vector<engine::Node*>& row, float gap) {
        // Starts at the second tile, so a row of one or none passes unchecked; callers check the
        // tags first.
        for (size_t i = 1; i < row.size(); ++i) {
            EXPECT_NEAR(row[i]->getPositionX(),
                        row[i - 1]->getPositionX() + row[i - 1]->getContentSize().width + gap, 0.01)
                << "tile " << i;
        }
    }
};

// The same row on each screen shape: the visible width is the frame's at the design height.
class MainMenuRowOnScreensTest : public MainMenuRowTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    // The screen is handed to the base class, so that it is in force before the lobby fixture is
    // set up.
    MainMenuRowOnScreensTest() : MainMenuRowTest(test_support::onScreen(frozenClock(), GetParam())) {}
    static float visibleWidth() { return engine::Director::getInstance()->getVisibleSize().width; }
};

INSTANTIATE_TEST_SUITE_P(Screens, MainMenuRowOnScreensTest, ::testing::ValuesIn(test_support::screenSizes()),
                         test_support::screenSizeName);

TEST_P(MainMenuRowOnScreensTest, TilesStandOneGapApartFromTheFirstGapOnAndTheContentEndsOneGapAfterTheLast) {
    initializeWith({localRow(1), localRow(2), localRow(3)});
    MainMenuScene* scene = openLobby();
    const float width = visibleWidth();
    const float gap = gapFor(width);
    EXPECT_NEAR(layerOf(scene)->gapSize(width), gap, 0.001);
    const std::vector<engine::Node*> row = tiles(scene);
    ASSERT_EQ(tags(scene), (std::vector<int>{1, 2, 3}));
    EXPECT_NEAR(row[0]->getPositionX(), gap, 0.01);
    EXPECT_EQ(row[0]->getAnchorPoint(), engine::Vec2(0, 0));
    expectClosedUp(row, gap);
    const float end = row[2]->getPositionX() + row[2]->getContentSize().width + gap;
    // The width is a whole number: the end of the row loses its fraction, and a row shorter than
    // the screen is widened to it.
    EXPECT_EQ(layerOf(scene)->getScrollContentWidth(), std::max(static_cast<int>(end), static_cast<int>(width)));
    EXPECT_EQ(scroller(scene)->getContentSize(), engine::Size(width, 1152));
    EXPECT_EQ(rowX(scene), 0.0f) << "no more-games tile: the row starts at its left end";
}

TEST_F(MainMenuRowTest, OnAScreen1920WideTheTilesStand137PointsApart) {
    initializeWith({localRow(1), localRow(2), localRow(3)});
    // Has to come before openLobby(), which fixes the gap: (1920 - 1400) / 3.8 = 136.84.
    setVisibleWidth(1920.0f);
    MainMenuScene* scene = openLobby();
    EXPECT_NEAR(layerOf(scene)->gapSize(1920.0f), 136.84, 0.01);
    EXPECT_NEAR(tiles(scene)[0]->getPositionX(), 136.84, 0.01);
}

TEST_P(MainMenuRowOnScreensTest, PromotedGamesLeadAndTrailTheRowAndTheLeadingOneStartsOffScreenAfterEveryBuild) {
    initializeWith({localRow(1), localRow(2)});
    promoteGames(3);
    MainMenuScene* scene = openLobby();
    const float gap = gapFor(visibleWidth());
    // Of three promoted games the first leads the row and the other two follow the app's own.
    EXPECT_EQ(tags(scene), (std::vector<int>{-1, 1, 2, -1, -1}));
    expectClosedUp(tiles(scene), gap);
    EXPECT_NEAR(rowX(scene), -gap, 0.01);

    // Moves the row to its far end, so that the rebuild has to set the starting offset again and
    // cannot simply keep it.
    scroller(scene)->jumpToPercentHorizontal(100.0f);
    post(EventNames::APP_COMES_FOREGROUND);
    EXPECT_EQ(tags(scene), (std::vector<int>{-1, 1, 2, -1, -1}));
    EXPECT_NEAR(rowX(scene), -gap, 0.01);
}

// Game 5 can be downloaded but has neither a picture nor parts yet; game 6 has nothing at all:
// it is coming soon (the catalogue lists those last).
TEST_F(MainMenuRowTest, AGameWithoutAPictureIsLeftOutAndAComingSoonGameGetsATileThatTakesNoTaps) {
    initializeWith({localRow(1), row(5, {{"LevelBundle_Common", fileObject("b/common.zip")}}), row(6), localRow(2)});
    EventLog events({EventNames::OPEN_INGAME_SCENE, MainMenuLayer::kLevelNotReadyEvent});
    MainMenuScene* scene = openLobby();
    // Game 5 is gone, and game 6 stands behind game 2 although its row was given first.
    EXPECT_EQ(tags(scene), (std::vector<int>{1, 2, 6}));
    expectClosedUp(tiles(scene), gapFor(2048.0f));

    // Whether the tap reaches the tile is left open; it fails only if a tap that landed also made
    // a click.
    EXPECT_FALSE(harness.tap(tileOf(scene, 6)) && clicks() > 0);
    EXPECT_EQ(clicks(), 0u);
    EXPECT_TRUE(events.entries.empty());
}

TEST_F(MainMenuRowTest, ThreeGamesOnAWideScreenFillItAndDoNotScroll) {
    initializeWith({localRow(1), localRow(2), localRow(3)});
    setVisibleWidth(4096.0f);
    MainMenuScene* scene = openLobby(false);
    // The content is exactly as wide as the screen, which leaves nothing to scroll, so asking for
    // game 3 keeps the row at 0.
    EXPECT_EQ(layerOf(scene)->getScrollContentWidth(), 4096);
    layerOf(scene)->performScroll(3);
    EXPECT_EQ(rowX(scene), 0.0f);
}

TEST_P(MainMenuRowOnScreensTest, TheRowMayBePulledAtMost400BeyondEitherEndAndItsFirstTileScrollsToTheLeftEnd) {
    // Three games and eight to come make a row wider than the screen.
    ValueVector rows{localRow(1), localRow(2), localRow(3)};
    for (int level = 10; level < 18; ++level) {
        rows.push_back(row(level));
    }
    initializeWith(std::move(rows));
    MainMenuScene* scene = openLobby();
    const float content = static_cast<float>(layerOf(scene)->getScrollContentWidth());
    const float width = visibleWidth();
    ASSERT_GT(content, width) << "the row scrolls";
    const engine::Vec2 start(1000.0f, 1000.0f);  // above the tiles, below the top bar
    harness.touchDown(1, start);
    harness.touchMove(1, start + engine::Vec2(225.0f, 0.0f));
    harness.touchMove(1, start + engine::Vec2(450.0f, 0.0f));
    // The finger went 450 to the right, but the row stops at 400.
    EXPECT_EQ(rowX(scene), 400.0f);
    harness.touchMove(1, start + engine::Vec2(-(content - width) - 500.0f, 0.0f));
    // At rest the row goes no further left than width - content. With a content of 5000 on a
    // screen of 2048 that is -2952, so a pull 500 beyond it stops at -3352.
    EXPECT_EQ(rowX(scene), width - content - 400.0f);
    harness.touchUp(1, start + engine::Vec2(-(content - width) - 500.0f, 0.0f));
    // Gives the row time to come to rest after the release, before it is placed by hand.
    harness.stepSeconds(1.0);

    // Starts away from 0, so that ending there shows a real scroll.
    scroller(scene)->setInnerContainerPosition(engine::Vec2(-100.0f, 0.0f));
    layerOf(scene)->performScroll(1);
    EXPECT_EQ(rowX(scene), 0.0f) << "the first tile's percentage is negative and becomes 0";
}

TEST_P(MainMenuRowOnScreensTest, AReturnFromAGameShowsThatGameAndALaunchShowsTheRowsStart) {
    ValueVector rows{localRow(1), localRow(2), localRow(3)};
    for (int level = 10; level < 18; ++level) {
        rows.push_back(row(level));
    }
    initializeWith(std::move(rows));
    // Set for both openings, so the launch flag alone decides whether the row scrolls.
    parts->player.m_lastLoadedLevelId = 15;
    EXPECT_EQ(rowX(openLobby(true)), 0.0f);
    MainMenuScene* scene = openLobby(false);
    // Ninth of eleven tiles: far enough from either end for the row to bring it to the middle
    // without reaching its limit.
    const engine::Node* tile = tileOf(scene, 15);
    const float centre = rowX(scene) + tile->getPositionX() + tile->getContentSize().width * 0.5f;
    EXPECT_NEAR(centre, visibleWidth() / 2, 0.5f) << "game 15 in the middle of the screen";
}

// With tiles w wide, the background at bgX shows its tiles on the even and the odd slot from
// floor(-bgX / w) on.
TEST_F(MainMenuRowTest, TheBackgroundFollowsTheRowAtSixTenthsAndItsTwoTilesLeapfrog) {
    initializeWith({localRow(1)});
    MainMenuScene* scene = openLobby();
    engine::Node* bg = layerOf(scene)->getBgNode();
    const float w = bg->getChildByName("m_bg1")->getContentSize().width;
    // The cases are written in multiples of one width, which holds only if both background tiles
    // share it.
    ASSERT_EQ(w, bg->getChildByName("m_bg2")->getContentSize().width);
    struct Case {
        float bgX;
        float bg1;
        float bg2;
    };
    // At -2.5w the first slot is 2, so m_bg1 takes slot 2 and m_bg2 slot 3. At -3.5w it is 3:
    // m_bg2 stays and m_bg1 jumps ahead to slot 4. The last case lies exactly on a slot border,
    // where slots 1 and 2 are used.
    for (const Case& c : {Case{-240.0f, 0.0f, w}, Case{-2.5f * w, 2.0f * w, 3.0f * w}, Case{-3.5f * w, 4.0f * w, 3.0f * w},
                          Case{-1.0f * w, 2.0f * w, w}}) {
        SCOPED_TRACE(c.bgX / w);
        // The background stands at 0.6 times the row's position minus 240; this solves that for
        // the row, so a background at -240 means a row at 0.
        scroller(scene)->setInnerContainerPosition(engine::Vec2((c.bgX + 240.0f) / 0.6f, 0.0f));
        EXPECT_NEAR(bg->getPositionX(), c.bgX, 0.01);
        EXPECT_EQ(bg->getChildByName("m_bg1")->getPositionX(), c.bg1);
        EXPECT_EQ(bg->getChildByName("m_bg2")->getPositionX(), c.bg2);
    }
}

}  // namespace
