/*
 * Builds the end-of-mode popup from ready-made amount texts and picks one of three layouts held in
 * the same scene. The create function checks the credits text, constructs the object and runs
 * init, which finds the nodes, fills the chosen layout and hides the others. An empty gems or
 * diamonds text means that nothing of that kind was won, so the strings both carry the amounts and
 * select the layout. The template base class supplies the loading and the final step, which have
 * to enclose the work done here.
 */
#include "commonui/GameModeEndPopup.h"

#include <new>
#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "engine/base/Assert.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/ImageView.h"

namespace {

// The gap belongs to the currency, not to the layout: coins use the same value in all three
// layouts.
constexpr float kWinAmountGap = 0;
constexpr float kGemsGap = 10;
constexpr float kDiamondsGap = 10;

}  // namespace

GameModeEndPopup* GameModeEndPopup::create(const std::string& creditsString, const std::string& gemsString,
                                           const std::string& diamondsString, PopupEndCB callback) {
    // Credits appear in every layout, so they have no empty case; the other two texts may be empty
    // and then switch their rows off.
    GAME_ASSERT(!creditsString.empty(), "credits string cannot be empty");
    engine::RefPtr<GameModeEndPopup> popup = NodeCreation::adopt(
        new (std::nothrow) GameModeEndPopup(creditsString, gemsString, diamondsString, std::move(callback)));
    if (!popup || !popup->init()) {
        return nullptr;
    }
    // The extra reference lets the object outlive the local RefPtr. The caller has to attach or
    // retain it before the autorelease pool drains.
    return NodeCreation::autoreleased(popup);
}

GameModeEndPopup::GameModeEndPopup(const std::string& creditsString, const std::string& gemsString,
                                   const std::string& diamondsString, PopupEndCB callback)
    : TemplatePopup(std::move(callback)),
      m_creditsText(creditsString),
      m_gemsText(gemsString),
      m_diamondsText(diamondsString) {}

bool GameModeEndPopup::init() {
    engine::Node* popup = initTemplate(kScene);
    if (popup == nullptr) {
        return false;
    }
    setLocalizedText(popup, "animateTitleText", "txtCongratulations", "TEXT_CONGRATS");

    // Both title nodes hold a child called "txtYouWon", so each caption is looked up through its
    // own parent. Both get the text because the visible one is chosen only further down.
    auto* backgroundSmall = RequiredNode::child<engine::ui::ImageView>(popup, "background_small");
    auto* backgroundBig = RequiredNode::child<engine::ui::ImageView>(popup, "background_big");
    engine::Node* youWon = RequiredNode::child<engine::Node>(popup, "nodeYouWon");
    engine::Node* youWonBig = RequiredNode::child<engine::Node>(popup, "nodeYouWonBig");
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(
        RequiredNode::child<engine::ui::BitmapText>(youWon, "txtYouWon"), "TEXT_GAME_MODE_END/TEXT1", false);
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(
        RequiredNode::child<engine::ui::BitmapText>(youWonBig, "txtYouWon"), "TEXT_GAME_MODE_END/TEXT1", false);
    engine::Node* coinGemXp = RequiredNode::child<engine::Node>(popup, "nodeCoinGemXp");
    engine::Node* coinGem = RequiredNode::child<engine::Node>(popup, "nodeCoinGem");
    engine::Node* coin = RequiredNode::child<engine::Node>(popup, "nodeCoin");

    // Each amount's holder lays its children (icon, text) out again as a centred row.
    auto fill = [](engine::Node* amounts, const char* holder, const char* text, const std::string& value,
                   float gap) {
        // The text goes in before the row is laid out, because its width decides where the icon
        // and text must stand to be centred.
        setValueText(amounts, holder, text, value);
        CommonModuleUtils::readjustChildrens(amounts->getChildByName(holder), gap);
    };
    // With gems "50" and diamonds "" the coin-and-gem layout is shown; with both filled, the
    // three-row one.
    const bool hasGems = !m_gemsText.empty();
    const bool hasDiamonds = !m_diamondsText.empty();
    engine::Node* shown = nullptr;
    if (hasGems && hasDiamonds) {
        shown = coinGemXp;
        fill(coinGemXp, "nodeWinAmount", "txtCoins", m_creditsText, kWinAmountGap);
        fill(coinGemXp, "nodeGems", "gemsTxt", m_gemsText, kGemsGap);
        fill(coinGemXp, "nodeDiamonds", "diamondTxt", m_diamondsText, kDiamondsGap);
    } else if (hasGems) {
        shown = coinGem;
        fill(coinGem, "nodeWinAmount", "txtCoins", m_creditsText, kWinAmountGap);
        fill(coinGem, "nodeGems", "gemsTxt", m_gemsText, kGemsGap);
    } else {
        // Diamonds without gems have no layout of their own: credits alone.
        shown = coin;
        fill(coin, "nodeWinAmount", "txtCoins", m_creditsText, kWinAmountGap);
    }
    // All three layouts are set explicitly, so exactly one stays visible whatever visibility the
    // scene was saved with.
    coinGemXp->setVisible(shown == coinGemXp);
    coinGem->setVisible(shown == coinGem);
    coin->setVisible(shown == coin);
    // The amount rows of the two larger layouts sit on the big background under the big title.
    const bool big = shown != coin;
    backgroundSmall->setVisible(!big);
    youWon->setVisible(!big);
    backgroundBig->setVisible(big);
    youWonBig->setVisible(big);

    finishTemplate("Idle");
    return true;
}
