#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/SingletonRegistry.h"
#include "engine/base/Types.h"
#include "engine/ui/Widget.h"
#include "rewards/BonusGameWheelSpinType.h"

class IEngineDelegate;
namespace engine {
class Node;
namespace ui {
class ImageView;
}
}  // namespace engine

// The timed bonus wheel's in-scene button: shown at a point of a parent, calling back on a
// release while the wheel may be spun, hidden, and moved for a banner or a meter. The wheel's
// status and time left are what is set here; no timer runs.
class BonusGameWheelSpinHandler {
public:
    using ButtonCallback = std::function<void(engine::Ref* sender, engine::ui::Widget::TouchEventType type)>;
    static constexpr const char* kGameSceneButtonName = "bonusWheelGameSceneButton";
    using WheelSpinCloseCB = std::function<void(int64_t totalWin, const BonusGameWheelSpinType& type)>;
    // Shows the wheel with the win amounts on the parent and answers through the callback later.
    using WheelPresenter = std::function<void(engine::Node* parent, const std::vector<int64_t>& winAmounts,
                                              const WheelSpinCloseCB& onClosed)>;

    // Start-up: keeps the player's wallet as the wheel sees it.
    static void initializeBonusGame(const std::shared_ptr<IEngineDelegate>& engine) {
        s_engineDelegate = engine;
        SingletonRegistry::remember(&destroyInstance);
    }
    static const std::shared_ptr<IEngineDelegate>& getEngineDelegate() { return s_engineDelegate; }
    static void destroyInstance() {
        SingletonRegistry::forget(&destroyInstance);
        s_engineDelegate.reset();
    }

    // 0: the wheel may be spun now; 1 and 2: it waits; 3: not available.
    static int getBonusWheelStatus() { return s_bonusWheelStatus; }
    static void setBonusWheelStatus(int status) { s_bonusWheelStatus = status; }
    // The time left before the next spin as "%02d:%02d:%02d", or "READY"; set by the host or a
    // test.
    static std::string getWheelTimerString() { return s_wheelTimerString; }
    static void setWheelTimerString(const std::string& text) { s_wheelTimerString = text; }

    static void showBonusWheelGameSceneButton(engine::Node* parent, const engine::Vec2& position,
                                              ButtonCallback callback);
    static void hideBonusWheelGameSceneButton();
    // The button that is shown now, or null.
    static engine::Node* getGameSceneButton();

    // The wheel action, started by the popup queue. Ready (0) and a speed-up offer (2) have no
    // view to open, so nothing is shown and the action ends at once. In any other status nothing
    // happens and `onFinished` is not called.
    static void performWheelSpinAction(engine::Node* parent, const engine::ui::ImageView* activatingImage,
                                       const std::function<void()>& onFinished);
    // Delivers the wheel offer bought with a shop item in an earlier session. No wheel offer is
    // configured, so none names the item: `onFinished` at once.
    static void startOfferByPendingIAPItemObjectId(engine::Node* parentLayer, const std::string& iapObjectId,
                                                   const std::function<void()>& onFinished);

    // A level's "WheelSpin" bonus game: one win amount per segment, shown through an installed
    // presenter; false when none is installed, and `onClosed` is then never called.
    static bool showBonusGameWheelSpin(engine::Node* parent, const std::vector<int64_t>& winAmounts,
                                       const WheelSpinCloseCB& onClosed);
    static void setWheelPresenter(WheelPresenter presenter);

    static void adjustForBannerView(const engine::Vec2& offset);
    static void discardBannerViewAdjustment();
    static void adjustForMeterView(const engine::Vec2& offset);
    static void discardMeterViewAdjustment();

private:
    static inline std::shared_ptr<IEngineDelegate> s_engineDelegate;
    static inline int s_bonusWheelStatus = 0;
    static inline std::string s_wheelTimerString = "READY";
    static inline WheelPresenter s_wheelPresenter;
};
