/*
 * Checks the rank banner by itself, then the path from spins and app switches to a banner or a
 * reminder in a running game scene. The banner tests compare its parts with an unfilled copy of
 * the same scene. The in-game tests hand ranks straight to the badge manager or let count queries
 * fetch them from the fake backend, then look for banners in the notifications layer. Backend
 * answers take effect through deliver(), so it has to run before their results are checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "LeaderboardBackend.h"
#include "commonui/CommonModule.h"
#include "commonui/GameCommonSettings.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/UIChildCaster.h"
#include "engine/editor/SceneLoader.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/ImageView.h"
#include "gamescene/GameScene.h"
#include "hud/meters/MeterUI.h"
#include "hud/meters/MeterUIManager.h"
#include "rewards/AchievementsHandler.h"
#include "services/notifications/LocalNotificationHandler.h"
#include "services/notifications/LocalNotificationModel.h"
#include "social/Leaderboard/LeaderboardNotificationRank.h"
#include "social/LeaderboardHandler.h"
#include "social/LeaderboardManager.h"
#include "support/GameSceneFixture.h"

namespace {

using leaderboard_test::BackendCall;
using leaderboard_test::FakeBackend;

// ---- The banner ------------------------------------------------------------------------------

class LeaderboardNotificationRankTest : public adstest::AdsTest {
protected:
    // The banner's scene from a fixture folder searched before the shipped ones.
    void useScene(const std::string& folder) {
        engine::FileUtils::getInstance()->addSearchPath(std::string(SLOT_TEST_FIXTURES_DIR) + folder + "/", true);
    }
};

TEST_F(LeaderboardNotificationRankTest, TheMessageShowsTheRankAndTheBannerGrowsWithIt) {
    struct Case {
        std::string folder;  // "" = the shipped scene
        bool grows;
    };
    // The shipped scene has to come first: useScene() adds a search path that nothing here
    // removes, so it would also apply to the cases after it.
    for (const Case& c : std::vector<Case>{{"", true}, {"rankNoticeLong", false}}) {
        if (!c.folder.empty()) {
            useScene(c.folder);
        }
        // The scene as loaded, without a rank filled in, gives the sizes from which the banner's
        // growth is measured.
        engine::Node* plain = engine::SceneLoader::createNode(LeaderboardNotificationRank::kScene);
        ASSERT_NE(plain, nullptr);
        auto* before = UIChildCaster::findChildByNameRecursively<engine::ui::BitmapText>(plain, "txtMessage");
        const float w0 = before->getContentSize().width;
        const float background0 =
            UIChildCaster::findChildByNameRecursively<engine::Node>(plain, "background")->getContentSize().width;
        const float shine0 = UIChildCaster::findChildByNameRecursively<engine::Node>(plain, "shinePanel")->getScaleX();

        LeaderboardNotificationRank* notice = LeaderboardNotificationRank::create(1234567);
        ASSERT_NE(notice, nullptr);
        auto* label = UIChildCaster::findChildByNameRecursively<engine::ui::BitmapText>(notice, "txtMessage");
        EXPECT_EQ(label->getString(), "YOUR RANK 1,234,567");
        const float w1 = label->getContentSize().width;
        // In the long fixture the scene's own text is at least as wide as the rank message, so the
        // factor is at most 1 and the other branch of the shine rule is tested.
        EXPECT_EQ(w1 > w0, c.grows);
        const float f = w1 / w0;
        // The background changes by the label's difference in width, the shine panel by a factor.
        // With a label going from 200 to 280 the background gains 80, f is 1.4 and the shine scale
        // is multiplied by 0.4 * 0.75 + 1 = 1.3. With f = 0.8 it is multiplied by 0.8 itself.
        EXPECT_FLOAT_EQ(UIChildCaster::findChildByNameRecursively<engine::Node>(notice, "background")->getContentSize().width,
                        background0 + (w1 - w0));
        EXPECT_FLOAT_EQ(UIChildCaster::findChildByNameRecursively<engine::Node>(notice, "shinePanel")->getScaleX(),
                        shine0 * (f <= 1 ? f : (f - 1) * 0.75f + 1));
        EXPECT_EQ(notice->getNotificationName(), "LeaderboardNotificationRank");
    }
}

// The growth factor divides by the label's width in the scene, so a width of zero has no usable
// factor. Callers of create() have to expect null.
TEST_F(LeaderboardNotificationRankTest, AMessageLabelWithoutWidthGivesNoBanner) {
    useScene("rankNoticeEmpty");
    EXPECT_EQ(LeaderboardNotificationRank::create(5), nullptr);
}

// ---- In the game scene -----------------------------------------------------------------------

// A game scene over a loopback backend whose rank answers the test queues.
class LeaderboardInGameTest : public gamescenetest::GameSceneTest {
protected:
    LeaderboardInGameTest() {
        backend.answerWith([this](const BackendCall& call) {
            if (call.query.count("count")) {
                // The backend reports how many players are richer, and the rank is one more: a
                // queued rank of 40 is sent as a count of 39. An empty queue sends 0, which is
                // rank 1.
                const long long richer = ranks.empty() ? 0 : ranks.front() - 1;
                if (!ranks.empty()) {
                    ranks.erase(ranks.begin());
                }
                return FakeBackend::json(R"({"results":[],"count":)" + std::to_string(richer) + "}");
            }
            if (call.method == "POST") {
                return FakeBackend::json(R"({"createdAt":"x","objectId":"Row1"})");
            }
            return FakeBackend::json(call.method == "GET" ? R"({"results":[]})" : "{}");
        });
        LeaderboardHandler::initialize("me");
        deliver();
    }
    // Registered reminders live in a shared handler too, so both instances are dropped before the
    // next test.
    ~LeaderboardInGameTest() override {
        LeaderboardHandler::destroyInstance();
        LocalNotificationHandler::destroyInstance();
    }
    void deliver() { ASSERT_TRUE(backend.deliverAll(harness)); }
    LeaderboardManager& manager() { return parts->leaderboard; }
    // The layer can hold other nodes, so the children are filtered by type.
    std::vector<LeaderboardNotificationRank*> notices() const {
        std::vector<LeaderboardNotificationRank*> out;
        for (engine::Node* child : scene->getNotificationsLayer()->getChildren()) {
            if (auto* notice = dynamic_cast<LeaderboardNotificationRank*>(child)) {
                out.push_back(notice);
            }
        }
        return out;
    }
    static std::string message(engine::Node* notice) {
        return UIChildCaster::findChildByNameRecursively<engine::ui::BitmapText>(notice, "txtMessage")->getString();
    }
    // Counts only requests with a count parameter, which leaves out row lookups and uploads.
    int rankQueries() const {
        int n = 0;
        for (const auto& call : backend.calls()) {
            n += call.query.count("count") ? 1 : 0;
        }
        return n;
    }
    // Writes the settings as a results document and loads it back, so the switch and the spin
    // range of 5 to 10 come in through the normal loading path.
    void setRankSystem(bool on) {
        const std::string path = harness.writablePath() + "/rank.plist";
        engine::ValueMap row{{"RankSystem", engine::Value(on)},
                             {"RankSystemSpinCountMin", engine::Value(5)},
                             {"RankSystemSpinCountMax", engine::Value(10)}};
        ASSERT_TRUE(GameCommonSettings::writeParseDataToDocument(
            path, engine::ValueMap{{"results", engine::Value(engine::ValueVector{engine::Value(row)})}}));
        ASSERT_TRUE(CommonModule::getCommonSettings().loadParseLocalConfiguration(path));
    }

    FakeBackend backend;
    std::vector<long long> ranks;
};

TEST_F(LeaderboardInGameTest, OnlyAChangedRankShowsABannerAndNeverOverAnotherOne) {
    enterScene();
    auto& badges = manager().getBadgeManager();
    badges.playerRankLoaded(120);  // the first known rank
    badges.playerRankLoaded(120);
    EXPECT_TRUE(notices().empty());
    badges.playerRankLoaded(118);
    ASSERT_EQ(notices().size(), 1u);
    EXPECT_EQ(message(notices()[0]), "YOUR RANK 118");
    ASSERT_GE(stepUntil([&] { return badges.isNoticeShown(); }), 0);

    badges.playerRankLoaded(90);  // on screen already: no second banner
    EXPECT_EQ(notices().size(), 1u);
    // The withheld 90 still becomes the rank that later ones are compared with, so 91 below counts
    // as a change.
    EXPECT_EQ(badges.getPreviousRank(), 90);
    // The banner has to be gone first, or the one for 91 would be withheld too.
    ASSERT_GE(stepUntil([&] { return notices().empty(); }), 0);
    EXPECT_FALSE(badges.isNoticeShown());

    // The banner sits below the achievement meter and moves with the first meter shown.
    badges.playerRankLoaded(91);
    ASSERT_EQ(notices().size(), 1u);
    // Only the first meter counts, and only while shown. With an achievement meter 60 high and a
    // meter offset of (10, -5), the banner is expected at (10, -65).
    engine::Vec2 expected(0, 0);
    if (AchievementsHandler::isAchievementsEnabled()) {
        expected.y = -AchievementsHandler::getAchievementMeterSize().height;
    }
    const auto& meters = scene->getMeterUIManager().getMeterUIs();
    if (!meters.empty() && meters.front()->isShown()) {
        const MeterWidgetConfig offset = meters.front()->getConfig("rankNotify");
        expected += engine::Vec2(offset.x, offset.y);
    }
    EXPECT_FLOAT_EQ(notices()[0]->getPositionX(), expected.x);
    EXPECT_FLOAT_EQ(notices()[0]->getPositionY(), expected.y);

    // Out of the scene, a change is remembered but shown nowhere.
    destroyScene();
    badges.playerRankLoaded(50);
    EXPECT_EQ(badges.getPreviousRank(), 50);
    EXPECT_EQ(badges.getGameScene(), nullptr);
}

TEST_F(LeaderboardInGameTest, TheRankIsCheckedAfterTheDrawnNumberOfSpinsAndAChangeShows) {
    setRankSystem(true);
    enterScene();
    // More ranks are queued than the six checks need, because an empty queue answers rank 1 and
    // that would be a further change.
    ranks = {40, 40, 37, 37, 37, 37, 37, 37};
    std::vector<int> gaps;
    int spins = 0;
    for (int check = 0; check < 6; ++check) {
        const int before = rankQueries();
        spins = 0;
        // The limit of 20 ends the loop if no check ever comes, and such a gap then fails the
        // upper bound below.
        while (rankQueries() == before && spins < 20) {
            manager().updateNotificationsAfterSpin();
            ++spins;
            // Delivering after every spin gets a query recorded before the loop compares the
            // counts again.
            deliver();
        }
        gaps.push_back(spins);
    }
    for (int gap : gaps) {
        EXPECT_GE(gap, 6);   // more than the minimum of 5
        EXPECT_LE(gap, 11);  // at most the maximum of 10, plus one
    }
    // More than one distinct gap shows that the number of spins is drawn again between checks.
    EXPECT_GT(std::set<int>(gaps.begin(), gaps.end()).size(), 1u);
    // 40, 40, then 37: one banner.
    const auto shown = notices();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(message(shown[0]), "YOUR RANK 37");
}

TEST_F(LeaderboardInGameTest, WithTheRankSystemOffSpinsCheckNothingAndBackgroundingOnlyUploads) {
    setRankSystem(false);
    enterScene();
    // A check comes after 11 spins at the latest when the system is on, so 30 spins would have
    // caused at least two.
    for (int spin = 0; spin < 30; ++spin) {
        manager().updateNotificationsAfterSpin();
    }
    deliver();
    EXPECT_EQ(rankQueries(), 0);

    // A stay has to begin first, since a background without one uploads nothing.
    manager().onEnterForeground();
    const size_t before = backend.calls().size();
    manager().onEnterBackground();
    deliver();
    EXPECT_EQ(rankQueries(), 0);
    const auto calls = backend.calls();
    ASSERT_GT(calls.size(), before);
    EXPECT_EQ(calls.back().method, "POST");
}

TEST_F(LeaderboardInGameTest, BackgroundingWithTheRankSystemOnRegistersTheRemindersWithTheRank) {
    setRankSystem(true);
    // The body text is compared in English below, so the texts are loaded if no earlier code did
    // so.
    if (!LocalizationHandler::hasLocalizedValue("LEADERBOARD/NOTIFICATIONS/RANK_REMINDER")) {
        LocalizationHandler::setDefaultLanguage("en");
        LocalizationHandler::loadCurrentLanguageFile("data/", "GameText");
    }
    backend.answerWith([](const BackendCall& call) {
        if (call.path == "classes/LocalNotifications") {
            return FakeBackend::json(
                R"({"results":[{"objectId":"n1","texts":["RANK_REMINDER"],"interval_seconds":3600}]})");
        }
        if (call.query.count("count")) {
            return FakeBackend::json(R"({"results":[],"count":11})");
        }
        return FakeBackend::json(R"({"results":[]})");
    });
    // The constructor's initialisation ran with answers that held no reminder rows, so it is
    // repeated under the new ones.
    LeaderboardHandler::initialize("me");
    deliver();
    manager().onEnterForeground();
    manager().onEnterBackground();
    deliver();
    const auto& registered = LocalNotificationHandler::getInstance()->getNotifications();
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0]->getKey(), "n1");
    // The count of 11 richer players makes rank 12, and the coins are the scene's starting
    // credits.
    EXPECT_EQ(registered[0]->getBodyText(),
              "You are number 12 on the leaderboard with " + std::to_string(gamescenetest::GameSceneParts::kStartCredits) + " coins!");
}

}  // namespace
