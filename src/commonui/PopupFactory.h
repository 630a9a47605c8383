#pragma once

#include <string>

class NormalPopup;

namespace engine {
class Node;
}

// The canned message popups of the game. Each creator fixes the scene and the localization
// keys, shows the popup at once on `parent` (as a rule the running scene's popup layer) and
// returns it, so that the opener can install its result callback; null when the popup cannot be
// built.
class PopupFactory {
public:
    static constexpr const char* kSingleScene = "NormalPopupSingle.csb";
    static constexpr const char* kDoubleScene = "NormalPopupDouble.csb";
    static constexpr const char* kBigScene = "NormalPopupBig.csb";
    static constexpr const char* kSuccessScene = "SuccessPopup.csb";

    static NormalPopup* createLowCurrencyPopup(engine::Node* parent, bool isCoins);
    static NormalPopup* createLowCoinsPopup(engine::Node* parent);
    static NormalPopup* createNotificationsInfoPopup(engine::Node* parent);
    static NormalPopup* createVersionUpdatePopup(engine::Node* parent);
    static NormalPopup* createOfferActivatedPopup(engine::Node* parent);
    static NormalPopup* create2XWinTryAgainPopup(engine::Node* parent);
    static NormalPopup* createSpecialOfferMissingPopup(engine::Node* parent);
    static NormalPopup* createShopFailedPopup(engine::Node* parent);
    static NormalPopup* createSharePopup(engine::Node* parent);
    static NormalPopup* createShareCompletePopup(engine::Node* parent);
    static NormalPopup* createRatePopup(engine::Node* parent);
    static NormalPopup* createRatePositivePopup(engine::Node* parent);
    static NormalPopup* createRateNegativePopup(engine::Node* parent);
    static NormalPopup* createIapPurchaseFailPopup(engine::Node* parent);
    static NormalPopup* createIapPurchaseFailRetryPopup(engine::Node* parent);
    static NormalPopup* createDownloadFailedPopup(engine::Node* parent);
    static NormalPopup* createDownloadFailedRetryPopup(engine::Node* parent);
    static NormalPopup* createLeaderboardErrorPopup(engine::Node* parent, const std::string& descriptionKey);
    static NormalPopup* createInternetConnectionErrorPopup(engine::Node* parent, const std::string& descriptionKey);
    static NormalPopup* createInvalidLinkPopup(engine::Node* parent);
    static NormalPopup* createUnsupportedLevelPopup(engine::Node* parent);
    static NormalPopup* createLevelNotReadyPopup(engine::Node* parent);
    // Its confirming button ("btnYes") stays in the offer ("…/NO"), the other one leaves it.
    static NormalPopup* createOfferEndPopup(engine::Node* parent);
    static NormalPopup* createLoginSuccessisNonIncentivisedPopup(engine::Node* parent);
    static NormalPopup* createWallOfferPopup(engine::Node* parent);
    static NormalPopup* createAdsFailedPopUp(engine::Node* parent);
};
