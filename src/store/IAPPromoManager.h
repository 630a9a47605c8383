#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/http/IHttpRequestHandlerDelegate.h"
#include "store/IAPPromo/IAPPromoType.h"
#include "store/ShopItemModel.h"

struct IAPPromoModel;

// One purchase promotion over its life on this device: its graphics package fetched and
// unpacked under "IAPPromo/<Name>/", its start time and the days it is available from then, the
// activation of a time-limited promotion and its remaining time, the impressions counted against
// a per-day and a per-session limit with a cool-down, the spins skipped between low-coins offers,
// the two catalogue items that make the offer, and the reminders of the next available days.
//
// Time is the engine clock in whole seconds and a day is 86400 s counted from the start time,
// so every rule here is tested by stepping the clock. The package answer reaches the manager
// through a guard it detaches when it goes: the transfer manager still reports a transfer that
// outlived it, and nothing of the manager is touched then. Held by shared pointer (the registry
// and the popups). Main thread only.
class IAPPromoManager : public IHttpRequestHandlerDelegate {
public:
    static constexpr double kSecondsPerDay = 86400.0;
    static constexpr int kPackageTimeoutSeconds = 300;
    static constexpr int kMaxScheduledNotifications = 3;
    static constexpr const char* kPromotionFolder = "IAPPromo/";
    // Stored keys, "%s" the object id.
    static constexpr const char* kStartTimeKey = "PROMOTION_START_TIME_%s";
    static constexpr const char* kActivationTimeKey = "PROMOTION_ACTIVATION_START_TIME%s";
    static constexpr const char* kDailyImpressionsKey = "LIMIT_DAILY_%s_%i";
    static constexpr const char* kPackageVersionKey = "IAPPromoUpdateTimeString";
    static constexpr const char* kNotificationKey = "PROMOTION_NOTIFICATION_KEY_%s_%d";
    // Default scenes of the popup, by type, while no package is ready.
    static constexpr const char* kFirstTimeScene = "InAppPromo_1_0";
    static constexpr const char* kLowCoinsScene = "InAppPromo_2_0";
    // Analytics events of the popup.
    static constexpr const char* kFirstTimeDisplayedEvent = "FirstTimePromoDisplayed";
    static constexpr const char* kLowCoinsDisplayedEvent = "LowCoinsPromoDisplayed";
    static constexpr const char* kFirstTimePurchasedEvent = "FirstTimePromoPurchased";
    static constexpr const char* kLowCoinsPurchasedEvent = "LowCoinsPromoPurchased";

    // Checks or starts the package, fixes the start time and computes the active days.
    explicit IAPPromoManager(std::shared_ptr<IAPPromoModel> model);
    ~IAPPromoManager() override;
    IAPPromoManager(const IAPPromoManager&) = delete;
    IAPPromoManager& operator=(const IAPPromoManager&) = delete;

    const IAPPromoModel& getModel() const { return *m_model; }

    // --- Package ---------------------------------------------------------------------------------
    void checkAndDownloadPackage();
    void onFinishReceiveResponse(CHttpRequestHandler* handler) override;
    void onFailResponse(CHttpRequestHandler* handler) override;
    bool isPackageReady() const { return m_isPackageReady; }
    // writable + "IAPPromo/" + name + "/"; "" for a name that cannot be a folder.
    std::string getPromoDirectoryPath() const;
    // The folder's resolution sub-folder, then the folder; none without a folder.
    std::vector<std::string> getPromotionSearchPaths() const;
    void preloadGraphics() const;
    // Not empty, no "/", "\\", "..", NUL, and no leading ".": the name may become a folder.
    static bool isSafeFolderName(const std::string& name);

    // --- Days and activation -----------------------------------------------------------------------
    void setPromotionStartTime();
    std::vector<int32_t> getActiveDaysArray() const;
    const std::vector<int32_t>& getActiveDays() const { return m_activeDays; }
    double getStartTime() const { return m_startTime; }
    // Whole days since the start time, truncated toward zero.
    int32_t getCurrentDayCount() const;
    bool isPromotionAvailable() const;
    bool isPromotionTimeLimited() const;
    // At most one activation per day index.
    bool canActivatePromotion() const;
    void activatePromotion();
    bool isPromotionActive() const;
    // 0 while the store items are not valid; else what is left of the activation, never below 0.
    int32_t getPromotionRemainingTimeInSeconds() const;

    // The top bar's and the first callers' names of the same questions.
    bool isTimeLimited() const { return isPromotionTimeLimited(); }
    bool isFirstTime() const { return isFirstTimePromotion(); }
    bool isActive() const { return isPromotionActive(); }
    void activate() { activatePromotion(); }
    // Ends the running activation for this run; the next activation starts a new one.
    void deactivate() { m_isActivationEnded = true; }

    // --- Limits --------------------------------------------------------------------------------
    void recordImpression(bool flush);
    bool canShowPromotion();
    bool isDayLimitValid() const;
    // Resets the session window once its cool-down has passed.
    bool isSessionLimitValid();
    void refreshSession();
    int32_t getSessionImpressions() const { return m_sessionImpressions; }
    bool canShowLowCoinPromotion() const { return m_spinCounter == 0; }
    void incrementCurrentSpinCount();

    // --- Offer ---------------------------------------------------------------------------------
    // Items by catalogue object id; both offer items must be there and grant coins.
    void validateStoreItems(const std::map<std::string, ShopItemModel>& itemsByObjectId);
    const ShopItemModel& getPromotionItem() const { return m_promotionItem; }
    const ShopItemModel& getOldPurchaseItem() const { return m_oldPurchaseItem; }
    void setupLocalNotifications() const;

    // --- Presentation --------------------------------------------------------------------------
    IAPPromoType getPromotionType() const;
    bool isFirstTimePromotion() const { return getPromotionType() == IAPPromoType::FIRST_TIME; }
    bool isLowCoinsPromotion() const { return getPromotionType() == IAPPromoType::LOW_COINS; }
    // The popup's scene base name: the package's when it is ready, else the type's default.
    std::string getPromotionFileName() const;
    // The scene of the promotion's type, used while no package is ready or when its scene fails.
    std::string getDefaultPromotionFileName() const;
    std::string getPromoDisplayEventName() const;
    std::string getPurchaseButtonPressEventName() const;

    // Set once both offer items were found in the catalogue as coin items; the top bar's deal
    // button and the low-coins lookup read it.
    bool m_isStoreItemsValidated = false;

private:
    class PackageRequest;

    void unpackPackage(CHttpRequestHandler* handler);
    std::string storedKey(const char* format) const;
    std::string dailyImpressionsKey(int32_t dayIndex) const;
    double storedTime(const std::string& key) const;

    std::vector<int32_t> m_activeDays;
    std::shared_ptr<IAPPromoModel> m_model;
    double m_startTime = 0;
    bool m_isPackageReady = false;
    ShopItemModel m_promotionItem;
    ShopItemModel m_oldPurchaseItem;
    int32_t m_sessionImpressions = 0;
    double m_sessionLimitReachedTime = 0;
    int32_t m_spinCounter = 0;
    bool m_isActivationEnded = false;
    PackageRequest* m_packageRequest = nullptr;  // while the package download runs
};
