/*
 * Tests the leaderboard dialog from opening to closing against a scripted backend: loading, the
 * overview menu with its three panels, the detail list, the slider and the ways to close it. A
 * test sets the answers it wants, calls open(), and uses deliver() to let the requests complete,
 * since the dialog stays hidden until its panels have their data. The success, error and close
 * callbacks all append to one list, which shows their order and that none comes twice. A second,
 * parameterised fixture checks the layout on different screen sizes.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "LeaderboardBackend.h"
#include "commonui/UIChildCaster.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "services/analytics/SHA256.h"
#include "support/ScreenSizes.h"
#include "social/Leaderboard/HighestLevelPanel.h"
#include "social/Leaderboard/ILeaderboardPanel.h"
#include "social/Leaderboard/LeaderboardDialog.h"
#include "social/Leaderboard/LeaderboardItem.h"
#include "social/Leaderboard/LeaderboardRankItem.h"
#include "social/Leaderboard/MostCoinsPanel.h"
#include "social/LeaderboardHandler.h"

namespace {

using leaderboard_test::BackendCall;
using leaderboard_test::FakeBackend;

// The object id is built from the coins, so rows with different amounts get different ids: ("me",
// 500) gives id "id500".
std::string rowJson(const std::string& player, long long coins) {
    return R"({"objectId":"id)" + std::to_string(coins) + R"(","player_id":")" + player + R"(","coins":)" +
           std::to_string(coins) + "}";
}

// Builds a JSON array in falling order of coins: rows(2) holds "other" with 100000 and "other1"
// with 99999. Passing "me" as the first player puts the test's own player on top.
std::string rows(int count, const std::string& firstPlayer = "other") {
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        text += (i ? "," : "") + rowJson(i == 0 ? firstPlayer : "other" + std::to_string(i), 100000 - i);
    }
    return text + "]";
}

// The dialog on the shipped scenes over a loopback backend: the top list, the player's row and
// the count of richer players are what each test sets.
class LeaderboardDialogTest : public adstest::AdsTest {
protected:
    LeaderboardDialogTest() {
        // The three leaderboard queries share one path and are told apart by their parameters:
        // "order" asks for the top list, "count" for the number of richer players, and the
        // remaining one for the player's own row. The members are read when a request arrives, so
        // a test can change them up to the moment it opens the dialog.
        backend.answerWith([this](const BackendCall& call) {
            if (call.path != "classes/Leaderboard") {
                return FakeBackend::json(R"({"results":[]})");
            }
            if (call.query.count("order")) {
                auto reply = FakeBackend::json(R"({"results":)" + topList + "}");
                // A held reply stays on the server until release(), which keeps the dialog in its
                // loading state for as long as a test needs.
                reply.hold = holdTopList;
                return reply;
            }
            if (call.query.count("count")) {
                return FakeBackend::json(rankAnswer);
            }
            return FakeBackend::json(R"({"results":)" + playerRows + "}");
        });
        LeaderboardHandler::initialize("me");
        deliver();
    }
    // A fatal assertion returns from its function, which a constructor does not allow, so the
    // constructor relies on this helper. A failure here ends only the helper, not the calling
    // test.
    void deliver() { ASSERT_TRUE(backend.deliverAll(harness)); }
    LeaderboardDialog* open(unsigned int rowCount = 100) {
        // A success report carries no key, so it is recorded as "ok " with the trailing space.
        LeaderboardHandler::showLeaderboardPopup(
            scene, rowCount, [this](bool ok, const std::string& key) { reports.push_back((ok ? "ok " : "error ") + key); },
            [this] { reports.push_back("closed"); });
        // Returns the first dialog found on the scene, so an earlier one has to be gone before the
        // next is opened.
        for (engine::Node* child : scene->getChildren()) {
            if (auto* dialog = dynamic_cast<LeaderboardDialog*>(child)) {
                return dialog;
            }
        }
        return nullptr;
    }
    static std::string text(engine::Node* root, const char* name) {
        auto* label = UIChildCaster::findChildByNameRecursively<engine::ui::BitmapText>(root, name);
        return label != nullptr ? label->getString() : "<none>";
    }
    // The menu's scene node of the panel at `index` (coins, level, winning).
    static engine::Node* panelScene(LeaderboardDialog* dialog, size_t index) {
        const char* names[] = {"NodeMostCoinsPanel", "NodeHighestLevelPanel", "NodeMostWinningPanel"};
        return UIChildCaster::findChildByNameRecursively<engine::Node>(dialog->getMenuNode(), names[index]);
    }
    static engine::Node* ownRow(LeaderboardDialog* dialog) {
        return UIChildCaster::findChildByNameRecursively<engine::Node>(dialog->getDetailsNode(), "playerItemNode");
    }
    static void pressBackButton(LeaderboardDialog* dialog) {
        engine::Node* button = UIChildCaster::findChildByNameRecursively<engine::Node>(dialog->getSceneRoot(), "btnBack");
        // Calls the handler directly with both halves of a click, so the button's position and
        // visibility play no part.
        dialog->onBtnBackClick(button, engine::ui::TouchEventType::Began);
        dialog->onBtnBackClick(button, engine::ui::TouchEventType::Ended);
    }
    // Counts over the whole life of the backend; compare two readings to get the queries of one
    // dialog.
    int rankQueries() const {
        int n = 0;
        for (const auto& call : backend.calls()) {
            n += call.query.count("count") ? 1 : 0;
        }
        return n;
    }
    // Returns the list's items in child order, which is row order from the top. Hidden items are
    // included, so the size is the row count the dialog was opened with, not the number of rows in
    // use.
    std::vector<LeaderboardItem*> items(LeaderboardDialog* dialog) const {
        std::vector<LeaderboardItem*> out;
        for (engine::Node* child : dialog->getList()->getChildren()) {
            if (auto* item = dynamic_cast<LeaderboardItem*>(child)) {
                out.push_back(item);
            }
        }
        return out;
    }

    FakeBackend backend;
    std::string topList = rows(2);
    std::string playerRows = "[" + rowJson("me", 500) + "]";
    // 149 players are richer, which puts the player in place 150.
    std::string rankAnswer = R"({"results":[],"count":149})";
    bool holdTopList = false;
    std::vector<std::string> reports;
};

// Two panels have their data straight away, but the dialog must wait for the slowest one and then
// report success a single time.
TEST_F(LeaderboardDialogTest, TheDialogStaysHiddenUntilEveryPanelHasItsDataThenReportsOnce) {
    LeaderboardDialog* dialog = open();
    ASSERT_NE(dialog, nullptr);
    // The simulated panels are complete at once; the coins panel waits for the backend.
    EXPECT_FALSE(dialog->getSceneRoot()->isVisible());
    const auto& panels = dialog->getPanels();
    ASSERT_EQ(panels.size(), 3u);
    for (size_t i : {1u, 2u}) {
        EXPECT_TRUE(panels[i]->isPlayersDataLoaded() && panels[i]->isOwnDataLoaded()) << i;
        // Positions count from zero, so 3 is shown as "4TH".
        EXPECT_EQ(panels[i]->getOwnRankPosition(), 3);
        EXPECT_EQ(text(panelScene(dialog, i), "txtYourRankNumber"), "4TH");
        EXPECT_TRUE(panels[i]->getBlanket()->isVisible());  // still covered: coming soon
    }
    EXPECT_TRUE(reports.empty());
    deliver();
    EXPECT_TRUE(dialog->getSceneRoot()->isVisible());
    EXPECT_EQ(reports, std::vector<std::string>{"ok "});
    EXPECT_FALSE(panels[0]->getBlanket()->isVisible());
    EXPECT_EQ(dialog->getTitleLabel()->getString(), "LEADERBOARD");
}

TEST_F(LeaderboardDialogTest, TheCoinsPanelShowsItsPlacesAndThePlayersRank) {
    struct Case {
        std::string top;
        std::string rank;
        std::vector<bool> places;
        std::string shown;
        int rankQueries;
    };
    // In the first case two rows leave the third place hidden, and the count of 149 gives "150TH".
    // In the second the player heads the top list, so the rank is taken from there: no count query
    // is sent, and the scripted 7, which would read "8TH", goes unused.
    const std::vector<Case> cases{
        {rows(2), R"({"results":[],"count":149})", {true, true, false}, "150TH", 1},
        {rows(3, "me"), R"({"results":[],"count":7})", {true, true, true}, "1ST", 0},
    };
    for (const Case& c : cases) {
        topList = c.top;
        rankAnswer = c.rank;
        const int before = rankQueries();
        LeaderboardDialog* dialog = open();
        ASSERT_NE(dialog, nullptr);
        deliver();
        engine::Node* coins = panelScene(dialog, 0);
        const char* places[] = {"firstRankNode", "secondRankNode", "thirdRankNode"};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(UIChildCaster::findChildByNameRecursively<engine::Node>(coins, places[i])->isVisible(),
                      c.places[i])
                << places[i];
        }
        EXPECT_EQ(text(coins, "txtYourRankNumber"), c.shown);
        EXPECT_EQ(rankQueries() - before, c.rankQueries);
        dialog->hide();
    }
}

TEST_F(LeaderboardDialogTest, NamesAreNeutralNeverTheDeviceIds) {
    topList = "[" + rowJson("device-secret-1", 900) + "]";
    LeaderboardDialog* dialog = open();
    deliver();
    // The shown name is built from the first six characters of the id's hash, so the same device
    // keeps the same name without its id appearing on screen.
    const std::string expected = "PLAYER " + SHA256()(std::string("device-secret-1")).substr(0, 6);
    // The top places have room for ten bytes, the list for twenty.
    EXPECT_EQ(text(panelScene(dialog, 0), "txtName"), expected.substr(0, 10) + "...");
    dialog->onShowDetails(dialog->getPanels()[0]);
    EXPECT_EQ(text(items(dialog)[0], "txtName"), expected);
}

TEST_F(LeaderboardDialogTest, APanelErrorReportsItsKeyClosesAndIsRecorded) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"({"results":[]})", "LEADERBOARD/ERRORS/CANT_REQUEST_OWN_RANK"},  // the rank is missing
        {"", "LEADERBOARD/ERRORS/CANT_LOAD_LEADERBOARD"},                    // the list is broken
    };
    for (const auto& [rank, key] : cases) {
        reports.clear();
        rankAnswer = rank;
        // An empty rank marks the second case, where the top list is malformed JSON. In the first
        // case the list is good and only the count is absent from the rank answer.
        topList = rank.empty() ? R"({"broken")" : rows(2);
        // Recorded errors add up across the cases, so only the growth is checked: exactly one for
        // each failed dialog.
        const size_t errorsBefore = AnalyticsHandler::getInstance()->getPostedErrorEvents().size();
        ASSERT_NE(open(), nullptr);
        deliver();
        EXPECT_EQ(reports, (std::vector<std::string>{"error " + key, "closed"}));
        const auto& errors = AnalyticsHandler::getInstance()->getPostedErrorEvents();
        ASSERT_EQ(errors.size(), errorsBefore + 1);
        const std::map<std::string, std::string> expected{
            {"category", "error"}, {"severity", "warning"}, {"message", key}};
        // The whole map is compared, so an additional field would fail the test as well.
        EXPECT_EQ(errors.back().fields, expected);
        for (engine::Node* child : scene->getChildren()) {
            EXPECT_EQ(dynamic_cast<LeaderboardDialog*>(child), nullptr);
        }
    }
}

TEST_F(LeaderboardDialogTest, DetailsShowThePanelsRowsAndHideTheRest) {
    // 37 rows against 100 created items leaves 63 that must be hidden.
    topList = rows(37);
    LeaderboardDialog* dialog = open(100);
    deliver();
    auto list = items(dialog);
    ASSERT_EQ(list.size(), 100u);
    const float ih = list[0]->getContentSize().height;
    dialog->onShowDetails(dialog->getPanels()[0]);
    EXPECT_FALSE(dialog->getMenuNode()->isVisible());
    EXPECT_TRUE(dialog->getDetailsNode()->isVisible());
    EXPECT_EQ(dialog->getTitleLabel()->getString(), "MOST COINS");
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i]->isVisible(), i < 37) << i;
    }
    // The scrolled area is as tall as its rows, but never smaller than the view, so a short list
    // still starts at the top edge.
    const float inner = dialog->getList()->getInnerContainerSize().height;
    EXPECT_FLOAT_EQ(inner, std::max(37 * ih, dialog->getList()->getContentSize().height));
    // The y axis points up, so the first row lies one item height below the top of the area and
    // row 37 lies 37 heights below it.
    EXPECT_FLOAT_EQ(list[0]->getPositionY(), inner - ih);
    EXPECT_FLOAT_EQ(list[36]->getPositionY(), inner - 37 * ih);
    EXPECT_EQ(text(list[0], "txtCoins"), "100,000");
    EXPECT_FALSE(text(list[0], "txtRankNumber").empty());
    EXPECT_EQ(text(ownRow(dialog), "txtYourRank"), "YOUR RANK: 150TH");

    // The same panel again changes nothing; another panel fills the list with its own rows.
    list[0]->setVisible(false);
    dialog->populateViewWithPanelData(dialog->getPanels()[0]);
    EXPECT_FALSE(list[0]->isVisible());
    dialog->populateViewWithPanelData(dialog->getPanels()[1]);
    int shown = 0;
    for (LeaderboardItem* item : list) {
        shown += item->isVisible() ? 1 : 0;
    }
    // The simulated panel has four rows of its own, so the other items must be hidden again after
    // the 37 shown before.
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(text(ownRow(dialog), "txtYourRank"), "YOUR RANK: 4TH");
}

// Back goes up one level at a time: from the details to the menu without a report, then from the
// menu to closed. Success was already reported on loading, so the second press adds only "closed".
TEST_F(LeaderboardDialogTest, BackLeavesTheDetailsThenTheMenuClosesAndBackKeyWhileLoadingReportsSuccess) {
    LeaderboardDialog* dialog = open();
    deliver();
    dialog->onShowDetails(dialog->getPanels()[0]);
    pressBackButton(dialog);
    EXPECT_TRUE(dialog->getMenuNode()->isVisible());
    EXPECT_FALSE(dialog->getDetailsNode()->isVisible());
    EXPECT_EQ(dialog->getTitleLabel()->getString(), "LEADERBOARD");
    EXPECT_EQ(reports, std::vector<std::string>{"ok "});
    pressBackButton(dialog);
    EXPECT_EQ(reports, (std::vector<std::string>{"ok ", "closed"}));
    EXPECT_TRUE(scene->getChildren().empty());

    // Still loading: the Back key reports success, closes, and the late list reaches nobody.
    reports.clear();
    holdTopList = true;
    ASSERT_NE(open(), nullptr);
    // Waits until the list request is really held by the backend, so that the Back key arrives in
    // the middle of loading.
    ASSERT_TRUE(http_test::pumpUntil(harness, [this] { return backend.server.heldCount() == 1; }));
    harness.pressBack();
    EXPECT_EQ(reports, (std::vector<std::string>{"ok ", "closed"}));
    backend.server.release();
    // Lets the late answer come in after the dialog has gone; it must neither add a report nor
    // reach the removed dialog.
    deliver();
    EXPECT_EQ(reports, (std::vector<std::string>{"ok ", "closed"}));
}

TEST_F(LeaderboardDialogTest, TheCloseNotificationForceClosesTheDialog) {
    holdTopList = true;
    ASSERT_NE(open(), nullptr);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(LeaderboardDialog::kCloseEvent);
    // Closing from outside while loading counts as a success, like the Back key: the caller hears
    // "ok " first and "closed" second, and the answer released later changes nothing.
    EXPECT_EQ(reports, (std::vector<std::string>{"ok ", "closed"}));
    EXPECT_TRUE(scene->getChildren().empty());
    backend.server.release();
    deliver();
    EXPECT_EQ(reports.size(), 2u);
}

// With a margin of 10 the slider uses 10 to 90 percent. The list position is -range * (90 -
// percent) / 80, so 10 gives -range, the top of the list, 90 gives 0, the bottom, and 50 gives
// -range / 2. Values outside are pulled back to the nearest margin: 95 becomes 90 and 0 becomes
// 10.
TEST_F(LeaderboardDialogTest, TheSliderSpansTheListBetweenItsMargins) {
    topList = rows(37);
    LeaderboardDialog* dialog = open();
    deliver();
    dialog->onShowDetails(dialog->getPanels()[0]);
    ASSERT_EQ(dialog->getSliderMargin(), 10);
    engine::ui::ScrollView* list = dialog->getList();
    engine::ui::Slider* slider = dialog->getSlider();
    const float range = list->getInnerContainerSize().height - list->getContentSize().height;
    // The expected positions only differ from one another if there is something to scroll.
    ASSERT_GT(range, 0);
    EXPECT_TRUE(slider->isEnabled());
    const std::vector<std::pair<int, std::pair<float, int>>> cases{
        {10, {-range, 10}}, {90, {0, 90}}, {95, {0, 90}}, {0, {-range, 10}}, {50, {-range / 2, 50}}};
    for (const auto& [set, expected] : cases) {
        slider->setPercent(set);
        dialog->onSliderEvent(slider, engine::ui::Slider::EventType::PercentChanged);
        EXPECT_NEAR(list->getInnerContainerPosition().y, expected.first, 0.5) << set;
        EXPECT_EQ(slider->getPercent(), expected.second) << set;
    }
    // The list scrolled by hand moves the slider.
    list->setInnerContainerPosition(engine::Vec2(0, -range));
    dialog->onScrollEvent(list, engine::ui::ScrollView::EventType::ContainerMoved);
    EXPECT_EQ(slider->getPercent(), 10);
}

// Two rows fit the view, so the scrolling range is zero and no percentage can be derived from it.
// Whatever the slider is set to, here 70, either event must bring or leave it at the margin.
TEST_F(LeaderboardDialogTest, AListThatFitsItsViewLeavesTheSliderAtTheTopUnused) {
    LeaderboardDialog* dialog = open();
    deliver();
    dialog->onShowDetails(dialog->getPanels()[0]);  // two rows
    engine::ui::Slider* slider = dialog->getSlider();
    EXPECT_FALSE(slider->isEnabled());
    slider->setPercent(70);
    dialog->onSliderEvent(slider, engine::ui::Slider::EventType::PercentChanged);
    EXPECT_EQ(slider->getPercent(), dialog->getSliderMargin());
    dialog->onScrollEvent(dialog->getList(), engine::ui::ScrollView::EventType::ContainerMoved);
    EXPECT_EQ(slider->getPercent(), dialog->getSliderMargin());
}

// The dialog fills whatever area the screen shows, its content centred in it.
class LeaderboardDialogLayoutTest : public adstest::AdsTest, public ::testing::WithParamInterface<engine::Size> {
protected:
    // The screen size has to be known when the base class sets up the engine. GetParam() is
    // static, so it can be used here although the WithParamInterface base is not yet constructed.
    LeaderboardDialogLayoutTest() : AdsTest(test_support::onScreen(adstest::onResourcesWithStoreFile(), GetParam())) {}
    FakeBackend backend;
};

TEST_P(LeaderboardDialogLayoutTest, TheSceneFillsTheVisibleAreaWithItsContentCentred) {
    LeaderboardHandler::initialize("me");
    // Created without the handler and with both callbacks null; only the layout matters here, so
    // it is checked before any answer has been delivered.
    LeaderboardDialog* dialog = LeaderboardDialog::create(10, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    scene->addChild(dialog);
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    // The visible area need not start at 0,0, so its origin is added to half its size. The centre
    // container below is placed inside the root, where half the size alone is the middle.
    const engine::Vec2 middle = director->getVisibleOrigin() + engine::Vec2(visible.width / 2, visible.height / 2);
    engine::Node* root = dialog->getSceneRoot();
    EXPECT_EQ(root->getContentSize(), visible);
    EXPECT_EQ(root->getPosition(), middle);
    engine::Node* center = UIChildCaster::findChildByNameRecursively<engine::Node>(root, "centerContainer");
    EXPECT_FLOAT_EQ(center->getPositionX(), visible.width / 2);
    EXPECT_FLOAT_EQ(center->getPositionY(), visible.height / 2);
    EXPECT_EQ(UIChildCaster::findChildByNameRecursively<engine::Node>(root, "base")->getContentSize(), visible);
    // The dialog is closed first, and the requests it started are then drained, so none is still
    // open when the fixture is torn down.
    dialog->hide();
    ASSERT_TRUE(backend.deliverAll(harness));
}

INSTANTIATE_TEST_SUITE_P(Screens, LeaderboardDialogLayoutTest, ::testing::ValuesIn(test_support::screenSizes()),
                         test_support::screenSizeName);

}  // namespace
