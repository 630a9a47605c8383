/*
 * Runs five popup creators against scenes that each lack a needed node and checks how the failure
 * is reported. A table pairs each creator with the exact message it must end in; one loop runs
 * them and compares the log, the crash log and the scene's child count around the call. A last
 * test covers an offer corner without a host.
 */
#include <functional>
#include <string>

#include "RewardPopupTestSupport.h"
#include "commonui/CollectPopup.h"
#include "commonui/popups/ConnectPopup.h"
#include "commonui/popups/LevelUpGameUnlockedPopup.h"
#include "commonui/popups/LevelUpOfferNode.h"
#include "commonui/popups/LevelUpPopup.h"
#include "commonui/popups/PlayerChoicePopup.h"
#include "engine/services/FileUtils.h"
#include "lobby/LevelConfigHandler.h"

using commonuitest::LogCapture;
using commonuitest::RewardPopupTest;

namespace {

// The reward popups on scenes that lack a node they need ("u4/" comes first on the search
// paths): the typed lookup's log line, then the contract check that names the node.
class RewardPopupScenesTest : public RewardPopupTest {
protected:
    RewardPopupScenesTest() {
        engine::FileUtils::getInstance()->addSearchPath(std::string(SLOT_TEST_FIXTURES_DIR) + "u4/", true);
    }
    // The handler is a shared instance, so it is destroyed here to keep its state out of the next
    // test.
    ~RewardPopupScenesTest() override { LevelConfigHandler::destroyInstance(); }
};

TEST_F(RewardPopupScenesTest, ASceneThatLacksANamedNodeIsReportedByThatNodeAndAttachesNothing) {
    const struct {
        const char* popup;
        std::function<void(engine::Node*)> create;
        const char* message;
    } cases[] = {
        {"collect",
         [](engine::Node* parent) { CollectPopup::create(parent, "rate_title", "rate_desc", 5, Currency::COINS, {}); },
         "Node 'btnCollect' is not found in 'popupContent'."},
        {"connect", [](engine::Node*) { ConnectPopup::create(100); }, "Node 'btnFacebook' is not found in 'popup'."},
        {"player choice", [](engine::Node*) { PlayerChoicePopup::create([](PlayerTypeChoice) {}); },
         "Node 'txtDescForCasino' is not found in 'popupContent'."},
        {"level-up", [](engine::Node*) { LevelUpPopup::create(LevelUpPopupData()); },
         "Node 'touchPanel' is not found in 'nodeSpecialOffer'."},
        {"game unlocked", [](engine::Node*) { LevelUpGameUnlockedPopup::create(3, true, {}); },
         "Node 'levelButtonLayout' is not found in 'newLevelNode'."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.popup);
        LogCapture log;
        // Both counts are taken before the call, because the crash log and the scene may already
        // hold entries. The call must add exactly one lookup line and leave no half-built popup
        // behind.
        const size_t lookupLines = crashLogLines().size();
        const size_t children = scene->getChildrenCount();
        EXPECT_EQ(violationOf([&] { c.create(scene); }), c.message);
        EXPECT_EQ(crashLogLines().size(), lookupLines + 1);
        EXPECT_EQ(crashLogLines().back(), "UIChildCaster::getChildByName");
        EXPECT_EQ(log.countContaining("UIChildCaster"), 1u);
        EXPECT_EQ(scene->getChildrenCount(), children);
    }
}

TEST_F(RewardPopupScenesTest, AnOfferCornerWithoutAHostIsNotCreated) {
    // Here the missing host gives a null result, not a contract failure.
    EXPECT_EQ(LevelUpOfferNode::create(nullptr, 60, {}, LevelUpOfferActivationType::OfferActive), nullptr);
}

}  // namespace
