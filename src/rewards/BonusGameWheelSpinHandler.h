#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/base/Types.h"
#include "engine/base/WeakRef.h"
#include "engine/services/Value.h"
#include "engine/ui/Widget.h"
#include "rewards/BonusGameWheelSpinType.h"
#include "rewards/wheel/BonusGameWheelSpinModel.h"
#include "rewards/wheel/BonusWheelGameSceneButton.h"
#include "rewards/wheel/BonusWheelStatus.h"
#include "rewards/wheel/WheelSpinOfferParser.h"
#include "services/config/iParseHandler.h"

class IEngineDelegate;
class ReSpinWheelSpinHandler;
class SpeedUpWheelSpinHandler;
class WheelSpinLayer;
namespace engine {
class Node;
namespace ui {
class ImageView;
}
}  // namespace engine

// The lobby's free coin wheel. Once per wheel period (60 minutes unless the "WheelSpin" table
// says otherwise, shorter for periods that start during a bought speed-up) the player may spin;
// the wheel layer shows the spin and this handler credits the coins and starts the next period.
// Periods are stored as wall-clock start times in the key-value store, so they run on across
// restarts; the device clock is trusted as it is (the wheel asks no server). A local reminder is
// registered for the end of every period. One wheel action runs at a time (a spin, the offers
// that follow it, a bought offer's delivery), and whoever started it is told once when it ends.
// The paid offers' records load here from the "SpecialOfferWheelSpin" table; their handlers make
// and deliver them in the parent the action was given.
//
// Every operation is class-level and reaches the one instance (made on first use); only
// initializeBonusGame starts the module (offers, delegate, reminder). Main thread only.
class BonusGameWheelSpinHandler : public iParseHandler, public Singleton<BonusGameWheelSpinHandler> {
public:
    using ButtonCallback = std::function<void(engine::Ref* sender, engine::ui::Widget::TouchEventType type)>;
    using WheelSpinCloseCB = ::WheelSpinCloseCB;
    static constexpr const char* kGameSceneButtonName = "bonusWheelGameSceneButton";
    static constexpr const char* kOffersTable = "SpecialOfferWheelSpin";
    static constexpr const char* kWheelTable = "WheelSpin";
    static constexpr const char* kTimerMinutesField = "Timer_Minutes";
    static constexpr int kRowLimit = 100;
    // The start of the current period, seconds since the epoch as decimal text; "0": never spun.
    static constexpr const char* kPreSpinTimeKey = "Wheel_Pre_Time_";
    static constexpr const char* kNotificationKey = "WHEEL_SPIN_NOTIFICATION_KEY";
    static constexpr const char* kNotificationBodyKey = "WHEEL_SPIN_NOTIFICATION_BODY";
    static constexpr const char* kReadyText = "READY";
    static constexpr const char* kLogTag = "BonusGameWheelSpinHandler";

    // --- Life cycle ----------------------------------------------------------------------
    // Start-up: loads the tables (cached, else shipped) and asks for fresh ones, keeps the
    // player's wallet and registers the reminder of a running period.
    static void initializeBonusGame(const std::shared_ptr<IEngineDelegate>& engine);
    static std::shared_ptr<IEngineDelegate> getEngineDelegate();
    ~BonusGameWheelSpinHandler() override;
    bool init() { return true; }

    // --- Status and timer ----------------------------------------------------------------
    static int getBonusWheelStatus();
    // "%02d:%02d:%02d" of the time left (hours not wrapped), or "READY".
    static std::string getWheelTimerString();
    // Whole seconds left of the current period; 0 when the wheel was never spun.
    static int getBonusWheelTimeLeftToShow();
    // Starts a period at `t` (seconds since the epoch); its length is decided now.
    static void setWheelPreSpinTime(double t);
    static double getWheelPreSpinTime();

    // --- Wheel actions -------------------------------------------------------------------
    // Ready: the wheel; a speed-up may be offered: the offer. Otherwise (waiting, or an action
    // already runs) nothing starts and `onFinished` is called at once; a running action keeps
    // its own callback.
    static void performWheelSpinAction(engine::Node* parent, const engine::ui::ImageView* activatingImage,
                                       const std::function<void()>& onFinished);
    // Delivers the wheel offer bought with a shop item in an earlier session, as a purchase made
    // now is delivered; an id that no offer names calls `onFinished` at once.
    static void startOfferByPendingIAPItemObjectId(engine::Node* parentLayer, const std::string& iapObjectId,
                                                   const std::function<void()>& onFinished);
    // A level's "WheelSpin" bonus game: one win amount per segment, collected by itself; the
    // wheel's period, credits and offers are left alone. False (and `onClosed` never called)
    // without a parent or with a count of amounts other than the wheel's.
    static bool showBonusGameWheelSpin(engine::Node* parent, const std::vector<int64_t>& winAmounts,
                                       const WheelSpinCloseCB& onClosed);
    // Ends the running action: idle again, its callback called once.
    static void sendActionFinishedCallback();
    // Opens the wheel for a spin of that type in the action's parent; the offers use it for
    // what they sold.
    void showWheelSpinGame(BonusGameWheelSpinType type);
    // Where the running action shows its wheel, offers and success popups; null once gone.
    static engine::Node* getParentNode();

    // --- Game-scene button (shown by the HUD while a speed-up is active) -------------------
    static void showBonusWheelGameSceneButton(engine::Node* parent, const engine::Vec2& position,
                                              ButtonCallback callback);
    static void hideBonusWheelGameSceneButton();
    // The touch button of the wheel button shown now, or null.
    static engine::Node* getGameSceneButton();
    static BonusWheelGameSceneButton* getGameSceneButtonLayer();
    static void adjustForBannerView(const engine::Vec2& offset);
    static void discardBannerViewAdjustment();
    static void adjustForMeterView(const engine::Vec2& offset);
    static void discardMeterViewAdjustment();

    // --- Remote tables -------------------------------------------------------------------
    // A fetched table only replaces the cached copy: it counts from the next start.
    void parseDataRetrievedSuccess(const std::string& className, const engine::Value& value) override;
    void parseDataRetrievedFailed(const std::string& error) override;

    // The cached copy of the table (writable path + name + ".plist") when it holds results, else
    // the shipped copy of that name; neither keeps what was loaded.
    void loadLocalParseData(const std::string& name);

    const BonusGameWheelSpinModel& getModel() const { return m_model; }
    SpeedUpWheelSpinHandler* getSpeedUpHandler() const { return m_speedUpHandler.get(); }
    // Null until the module has started.
    ReSpinWheelSpinHandler* getReSpinHandler() const { return m_reSpinHandler.get(); }
    // The timed wheel's layer while it shows, or null.
    WheelSpinLayer* getOpenWheelLayer() const { return m_openWheelLayer.get(); }

private:
    friend class Singleton<BonusGameWheelSpinHandler>;
    static BonusGameWheelSpinHandler* newInstance();
    BonusGameWheelSpinHandler();

    void getWheelDataFromParse();
    // False when the file holds no "results" list.
    bool loadParseData(const std::string& name, const std::string& path);
    void loadOffers(const engine::ValueVector& rows);
    void loadWheelPeriod(const engine::ValueVector& rows);
    bool writeParseDataToDocument(const std::string& fileName, const engine::ValueMap& document) const;

    double timeLeft() const;
    double getResultTimeLeft(double start) const;
    int status() const;
    void scheduleLocalNotification() const;
    void startPeriodNow();

    void onWheelSpinEnd(int64_t win, BonusGameWheelSpinType type);
    void offerReSpinOrEnd();
    void finishAction();

    BonusGameWheelSpinModel m_model;
    engine::WeakRef<WheelSpinLayer> m_openWheelLayer;
    std::function<void()> m_actionFinishedCallback;
    engine::WeakRef<engine::Node> m_parent;
    const engine::ui::ImageView* m_activatingImage = nullptr;
    int m_starLevel = 0;
    std::shared_ptr<IEngineDelegate> m_engineDelegate;
    std::unique_ptr<SpeedUpWheelSpinHandler> m_speedUpHandler;
    std::unique_ptr<ReSpinWheelSpinHandler> m_reSpinHandler;
    bool m_isIdle = true;
    // The button dies with its scene; the handler only watches it.
    engine::WeakRef<BonusWheelGameSceneButton> m_gameSceneButton;
    WheelSpinOfferParser m_offerParser;
    // A wheel that closes after this handler went (a teardown) reaches nobody.
    std::shared_ptr<char> m_lifeToken = std::make_shared<char>(0);
};
