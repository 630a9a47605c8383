/*
 * Turns each named situation into one NormalPopup call with fixed text keys. The creators hold no
 * state and differ only in their keys, the number of buttons and the scene; two local helpers pass
 * these on to NormalPopup, whose result is returned unchanged. A new popup therefore needs a
 * creator that picks a helper and supplies the keys.
 */
#include "commonui/PopupFactory.h"

#include "commonui/NormalPopup.h"

namespace {

// The description is a std::string because the leaderboard and connection popups pass on a key
// chosen by their caller. The scene comes last with a default, so only a popup with another look
// has to name one.
NormalPopup* single(engine::Node* parent, const char* title, const std::string& description, const char* button,
                    const char* scene = PopupFactory::kSingleScene) {
    return NormalPopup::createSingleButtonPopup(parent, title, description, button, scene);
}

// The two button keys are told apart by position alone, positive before negative. Swapping them
// still compiles but exchanges the captions of the buttons.
NormalPopup* twoButtons(engine::Node* parent, const char* title, const char* description, const char* positive,
                        const char* negative) {
    return NormalPopup::createDoubleButtonPopup(parent, title, description, positive, negative,
                                                PopupFactory::kDoubleScene);
}

}  // namespace

// The coins and the gems variant both offer a single OK button; createLowCoinsPopup is the
// separate coins popup with a yes and a no button.
NormalPopup* PopupFactory::createLowCurrencyPopup(engine::Node* parent, bool isCoins) {
    return isCoins ? single(parent, "IN_APP/LOW_COINS/TITLE", "IN_APP/LOW_COINS/DESC", "IN_APP/OK")
                   : single(parent, "IN_APP/LOW_GEMS/TITLE", "IN_APP/LOW_GEMS/DESC", "IN_APP/OK");
}

NormalPopup* PopupFactory::createLowCoinsPopup(engine::Node* parent) {
    return twoButtons(parent, "LOW_COINS_POPUP_TITLE", "LOW_COINS_POPUP_DESCRIPTION", "LOW_COINS_POPUP_YES",
                      "LOW_COINS_POPUP_NO");
}

NormalPopup* PopupFactory::createNotificationsInfoPopup(engine::Node* parent) {
    return twoButtons(parent, "NOTIFICATIONS_INFO_POPUP_TITLE", "NOTIFICATIONS_INFO_POPUP_DESCRIPTION",
                      "NOTIFICATIONS_INFO_POPUP_YES", "NOTIFICATIONS_INFO_POPUP_NO");
}

NormalPopup* PopupFactory::createVersionUpdatePopup(engine::Node* parent) {
    return single(parent, "update_title", "update_desc", "Ok_button");
}

NormalPopup* PopupFactory::createOfferActivatedPopup(engine::Node* parent) {
    return single(parent, "SPECIAL_OFFER/Title", "SPECIAL_OFFER/Body", "Ok_button");
}

NormalPopup* PopupFactory::create2XWinTryAgainPopup(engine::Node* parent) {
    return twoButtons(parent, "2XWIN/YOU_LOST", "2XWIN/TRY_AGAIN_REQUEST", "2XWIN/TRY_AGAIN", "2XWIN/NO_THANKS");
}

NormalPopup* PopupFactory::createSpecialOfferMissingPopup(engine::Node* parent) {
    return twoButtons(parent, "SPECIAL_OFFER/MISSOUT/TITLE", "SPECIAL_OFFER/MISSOUT/DESC", "Yes_button",
                      "No_button");
}

// Uses the same three keys as createIapPurchaseFailPopup, so a changed translation shows in both.
NormalPopup* PopupFactory::createShopFailedPopup(engine::Node* parent) {
    return single(parent, "Purchase_Alert", "Description_reconnect", "Ok_button");
}

NormalPopup* PopupFactory::createSharePopup(engine::Node* parent) {
    return twoButtons(parent, "special_offer_share_msg_title", "special_offer_share_msg_desc",
                      "special_offer_share_btn_share", "special_offer_share_btn_close");
}

NormalPopup* PopupFactory::createShareCompletePopup(engine::Node* parent) {
    return single(parent, "special_offer_success_msg_title", "special_offer_success_msg_desc",
                  "special_offer_success_btn_close");
}

NormalPopup* PopupFactory::createRatePopup(engine::Node* parent) {
    return twoButtons(parent, "rate_title", "rate_desc", "Yes_button", "No_button");
}

NormalPopup* PopupFactory::createRatePositivePopup(engine::Node* parent) {
    return single(parent, "rate_yespopup_title", "rate_yespopup_desc", "rate_yespopup_feedback_text");
}

// The button key lacks the "nopopup" part that the title and description keys carry, so it cannot
// be derived from their prefix.
NormalPopup* PopupFactory::createRateNegativePopup(engine::Node* parent) {
    return single(parent, "rate_nopopup_title", "rate_nopopup_desc", "rate_feedback_text");
}

NormalPopup* PopupFactory::createIapPurchaseFailPopup(engine::Node* parent) {
    return single(parent, "Purchase_Alert", "Description_reconnect", "Ok_button");
}

// Differs from createIapPurchaseFailPopup in the description key alone.
NormalPopup* PopupFactory::createIapPurchaseFailRetryPopup(engine::Node* parent) {
    return single(parent, "Purchase_Alert", "Description_retry", "Ok_button");
}

NormalPopup* PopupFactory::createDownloadFailedPopup(engine::Node* parent) {
    return single(parent, "Download_fail_title", "Download_fail_desc", "Close_button");
}

// Shares its title with createDownloadFailedPopup but has its own description and an OK caption
// instead of a close caption.
NormalPopup* PopupFactory::createDownloadFailedRetryPopup(engine::Node* parent) {
    return single(parent, "Download_fail_title", "Download_fail_desc_retry", "Ok_button");
}

// The caller chooses the description key, so one title can cover several causes; the title and the
// button stay fixed.
NormalPopup* PopupFactory::createLeaderboardErrorPopup(engine::Node* parent, const std::string& descriptionKey) {
    return single(parent, "Leaderboard_error", descriptionKey, "Ok_button");
}

NormalPopup* PopupFactory::createInternetConnectionErrorPopup(engine::Node* parent,
                                                              const std::string& descriptionKey) {
    return single(parent, "Internet_error", descriptionKey, "Ok_button");
}

NormalPopup* PopupFactory::createInvalidLinkPopup(engine::Node* parent) {
    return single(parent, "Invalid_link", "Invalid_link_description", "Ok_button");
}

NormalPopup* PopupFactory::createUnsupportedLevelPopup(engine::Node* parent) {
    return single(parent, "Unsupported_level_title", "Unsupported_level_description", "Close_button");
}

NormalPopup* PopupFactory::createLevelNotReadyPopup(engine::Node* parent) {
    return single(parent, "NotReady_level_title", "NotReady_level_description", "Close_button");
}

NormalPopup* PopupFactory::createOfferEndPopup(engine::Node* parent) {
    // The "/NO" key goes to the positive button and "/OK" to the negative one, the reverse of the
    // other two-button popups here. A result callback must go by the button's role, not by the
    // word in its key.
    return twoButtons(parent, "SPECIAL_OFFER/ON_EXIT_GAME/TITLE", "SPECIAL_OFFER/ON_EXIT_GAME/DESC",
                      "SPECIAL_OFFER/ON_EXIT_GAME/NO", "SPECIAL_OFFER/ON_EXIT_GAME/OK");
}

// The one popup that uses the success scene, with the second set of the login texts (TITLE2 and
// MESSAGE2).
NormalPopup* PopupFactory::createLoginSuccessisNonIncentivisedPopup(engine::Node* parent) {
    return single(parent, "FACEBOOK/LOGIN_SUCCESS/TITLE2", "FACEBOOK/LOGIN_SUCCESS/MESSAGE2",
                  "FACEBOOK/LOGIN_SUCCESS/GOBACK", kSuccessScene);
}

// Takes the big scene in place of the default; otherwise it is an ordinary single-button popup.
NormalPopup* PopupFactory::createWallOfferPopup(engine::Node* parent) {
    return single(parent, "WALL_OFFER_POPUP/TITLE", "WALL_OFFER_POPUP/DESCRIPTION", "Ok_button", kBigScene);
}

NormalPopup* PopupFactory::createAdsFailedPopUp(engine::Node* parent) {
    return single(parent, "ADS/FAIL/TITLE", "ADS/FAIL/DESC", "Ok_button");
}
