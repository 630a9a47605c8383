#pragma once

#include <functional>
#include <string>

#include "commonui/BasicPopup.h"
#include "commonui/Currency.h"

// The common reward screen: a title, an optional description and a coin or gem amount with a
// collect button. However it closes (collect, close button, back key), a flight of icons starts
// from the collect button, the popup waits 1.1 s for it with every touch swallowed and the back
// key off, plays its disappear animation and only then reports the currency and amount, once, so
// that the opener credits what the player saw fly.
class CollectPopup : public BasicPopup {
public:
    struct PopupData {
        PopupData(const std::string& title, const std::string& description, long long rewardAmount, Currency currency)
            : title(title), description(description), rewardAmount(rewardAmount), currency(currency) {}

        bool operator==(const PopupData& other) const = default;

        std::string title;        // already localized
        std::string description;  // already localized; empty selects the compact scene
        long long rewardAmount;   // the popup requires more than 0
        Currency currency;
    };
    using CollectCallback = std::function<void(Currency, long long)>;

    static constexpr const char* kScene = "CollectPopup.csb";
    static constexpr const char* kCompactScene = "MysteryBonusPopup.csb";
    // Time the icon flight gets before the popup starts to leave.
    static constexpr float kFlightHeadStartSeconds = 1.1f;

    // The keys are localized now; an empty description key gives no description. The popup is
    // added to `parent` and shown; null when it cannot be initialised.
    static CollectPopup* create(engine::Node* parent, const std::string& titleKey, const std::string& descriptionKey,
                                long long rewardAmount, Currency currency, const CollectCallback& callback);
    static CollectPopup* createWithData(engine::Node* parent, const PopupData& data, const CollectCallback& callback);

    ~CollectPopup() override;

    using BasicPopup::init;
    bool init() override;

    void playPopupAppearSFX() override;
    // Dispatches the icon flight, then waits before the base disappear animation.
    void playHideAnimation(const std::function<void()>& finish) override;
    void onHideFinished() override;
    virtual void onCollectReward(engine::Ref* sender, engine::ui::Widget::TouchEventType type);

    void playParentHideAnimation(const std::function<void()>& finish);

    const PopupData& getPopupData() const { return m_popupData; }

private:
    CollectPopup(const PopupData& data, const CollectCallback& callback);

    PopupData m_popupData;
    CollectCallback m_collectCallback;  // may be empty
    engine::ui::Button* m_btnCollect = nullptr;
};
