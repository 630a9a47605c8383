/*
 * Opens a connect popup for a given coin reward, runs it on the harness and checks what it shows
 * and what it reports back. The fixture hooks the popup's callback to a list of answers before
 * showing it. One test reads the scene and its texts; the other steps through the appear and
 * disappear animations, since the answer comes when the hide has finished. Both walk a table
 * inside a single fixture, so what one case leaves behind must be cleared before the next.
 */
#include <string>
#include <vector>

#include "RewardPopupTestSupport.h"
#include "commonui/popups/ConnectPopup.h"
#include "engine/base/RefPtr.h"

using commonuitest::RewardPopupTest;

namespace {

// The connect scenes appear in 17 steps and disappear in 13.
constexpr int kAppearSteps = 17;
constexpr int kDisappearSteps = 13;

class ConnectPopupTest : public RewardPopupTest {
protected:
    ConnectPopup* open(int coinReward) {
        ConnectPopup* popup = ConnectPopup::create(coinReward);
        if (popup != nullptr) {
            popup->m_connectCallback = [this](bool connect) { results.push_back(connect); };
        }
        return attachAndShow(popup);
    }
    engine::Node* content(ConnectPopup* popup) { return harness.find("centerContainer/popup", popup->getPopupLayer()); }

    // Answers in order of arrival; a list rather than a flag, so a second report of the same popup
    // would show.
    std::vector<bool> results;
};

TEST_F(ConnectPopupTest, ARewardSelectsTheIncentiveSceneMessageAndAmount) {
    const struct {
        int reward;
        const char* scene;
        const char* message;
        const char* amount;  // as the popup leaves it
    } cases[] = {{0, "FacebookConnectOfferNonIncentive", "FACEBOOK/LOGIN/MESSAGE", "0"},
                 {5000, "FacebookConnectOfferIncentive", "FACEBOOK/LOGIN/MESSAGE2", "5,000"},
                 {1234567, "FacebookConnectOfferIncentive", "FACEBOOK/LOGIN/MESSAGE2", "1,234,567"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reward);
        engine::RefPtr<ConnectPopup> popup = open(c.reward);
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->getPopupLayer()->getName(), c.scene);
        EXPECT_EQ(textAt(content(popup.get()), "txtMessageLine1"), localized(c.message));
        EXPECT_EQ(textAt(content(popup.get()), "btnFacebook/txtConnect"), localized("FACEBOOK/LOGIN/CONNECT"));
        EXPECT_EQ(textAt(content(popup.get()), "txtCoinAmount"), c.amount);
        // This test never closes the popup, so it is taken off here before the next case opens its
        // own.
        popup->removeFromParent(true);
    }
}

TEST_F(ConnectPopupTest, ConnectReportsTrueAndEveryOtherWayOutFalseOnceAfterTheHide) {
    const struct {
        const char* how;
        const char* button;  // null: the back key
        bool connect;
    } ways[] = {{"connect", "btnFacebook", true}, {"close button", "btnClose", false}, {"back key", nullptr, false}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        results.clear();
        harness.audio().clear();
        // The reference keeps the popup alive after the hide has removed it, so its parent can
        // still be read below.
        engine::RefPtr<ConnectPopup> popup = open(5000);
        ASSERT_TRUE(popup);
        harness.step(kAppearSteps);
        if (way.button != nullptr) {
            EXPECT_TRUE(harness.tap(harness.find(way.button, content(popup.get()))));
        } else {
            harness.pressBack();
        }
        EXPECT_EQ(countSound("btn-click"), 1u);
        // Twelve of the 13 steps pass without an answer; the thirteenth delivers it.
        harness.step(kDisappearSteps - 1);
        EXPECT_TRUE(results.empty());
        harness.step();
        EXPECT_EQ(results, std::vector<bool>{way.connect});
        EXPECT_EQ(popup->getParent(), nullptr);
        EXPECT_TRUE(flights.empty());  // no reward of its own to fly
    }
}

}  // namespace
