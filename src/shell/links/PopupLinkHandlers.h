#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commonui/Currency.h"
#include "rewards/ConsecutiveDailyRewardData.h"
#include "store/ShopItemModel.h"
#include "store/SpecialOfferType.h"

namespace engine {
class Node;
namespace ui {
class ImageView;
}
}  // namespace engine
class EngineDelegate;

// The feature-handler entry points the popup links call, one callable each.
// They are bound to the handlers' own static operations; a test rebinds one to
// answer as the handler would. An entry left empty stands for a handler this
// build does not carry: the link then shows nothing and completes at once, so
// the queue never waits on a popup that cannot come.
struct PopupLinkHandlers {
    using Done = std::function<void()>;
    using CurrencyCallback = std::function<void(Currency, long long)>;
    using FreeSpinsDone = std::function<void(bool)>;
    using DailyBonusCallback = std::function<void(int, const std::vector<ConsecutiveDailyRewardData>&)>;
    using LeaderboardDataLoadedCallback = std::function<void(bool, const std::string&)>;

    // Store: the shop (type 0 is the main shop), the mini shop, the running
    // promotion.
    std::function<void(engine::Node*, const CurrencyCallback&, int)> showPurchaseShopUI;
    std::function<void(engine::Node*, const CurrencyCallback&)> showMiniShopUI;
    std::function<void(engine::Node*, const CurrencyCallback&)> showCurrentActiveTimeLimitedPromotion;
    // Store: the paid but undelivered purchases. Verification 1 means products
    // verified.
    std::function<const ShopItemModel*()> getPendingInAppPurchaseItem;
    std::function<int()> getProductsVerificationState;
    std::function<void(const std::string& productId)> removeFromPending;
    std::function<void(engine::Node*, const CurrencyCallback&, const ShopItemModel*)> showPendingPurchaseCollectPopup;
    // Wheel: its status (0 ready, 2 offering a speed-up, anything else shows
    // nothing) and action.
    std::function<int()> getWheelSpinStatus;
    std::function<void(engine::Node*, const engine::ui::ImageView*, const Done&)> performWheelSpinAction;
    // The two offers a pending offer item starts, by the item's object id.
    std::function<void(engine::Node*, const std::string&, const Done&)> startSpecialOfferByPendingIAPItemObjectId;
    std::function<void(engine::Node*, const std::string&, const Done&)> startWheelSpinOfferByPendingIAPItemObjectId;
    // Special offers: false when no dialog was built (the offer listeners heard
    // why); otherwise the dialog reports its one result to them when it goes.
    std::function<bool(engine::Node*, SpecialOfferType, bool)> showOfferDialog;
    std::function<void(engine::Node*, const DailyBonusCallback&)> showDaysBonusPopup;
    std::function<void(engine::Node*, const FreeSpinsDone&, bool)> showFreeSpinsPopup;
    std::function<void(const std::string& placement, engine::Node*, const Done&)> showPlacementAt;
    // Social.
    std::function<void(engine::Node*, bool, const Done&)> showFacebookLoginUI;
    std::function<void(const Done&)> askEmailPermission;
    std::function<void(engine::Node*, unsigned int, const LeaderboardDataLoadedCallback&, const Done&)>
        showLeaderboardPopup;
    // Common popups of their own: settings, free coins, the version alert (calls
    // back at once when no newer version is announced).
    std::function<void(engine::Node*, const Done&)> showSettingsPopup;
    std::function<void(engine::Node*, const std::shared_ptr<EngineDelegate>&, const Done&)> showFreeCoinsPopup;
    std::function<void(engine::Node*, const Done&)> showUpdateAlert;

    // The entry points the links call now.
    static PopupLinkHandlers& current();
    // Back to the handlers' own operations.
    static void reset();
    static PopupLinkHandlers defaults();
};
