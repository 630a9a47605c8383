#include "rewards/BonusGameWheelSpinHandler.h"

#include <utility>

#include "engine/base/WeakRef.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace {

// The button dies with its scene; the handler only watches it.
engine::WeakRef<engine::ui::Button> s_button;
engine::Vec2 s_bannerOffset;
engine::Vec2 s_meterOffset;

void moveButton(const engine::Vec2& offset) {
    if (engine::ui::Button* button = s_button.get()) {
        button->setPosition(button->getPosition() + offset);
    }
}

}  // namespace

void BonusGameWheelSpinHandler::showBonusWheelGameSceneButton(engine::Node* parent, const engine::Vec2& position,
                                                              ButtonCallback callback) {
    hideBonusWheelGameSceneButton();
    engine::ui::Button* button = engine::ui::Button::create("TopBar_button.png");
    button->setName(kGameSceneButtonName);
    button->setScale9Enabled(true);
    button->setContentSize(engine::Size(120, 120));
    button->setPosition(position);
    button->addTouchEventListener(
        [callback = std::move(callback)](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::Ended && getBonusWheelStatus() == 0 && callback) {
                callback(sender, type);
            }
        });
    parent->addChild(button);
    s_button.reset(button);
    s_bannerOffset = engine::Vec2(0, 0);
    s_meterOffset = engine::Vec2(0, 0);
}

void BonusGameWheelSpinHandler::hideBonusWheelGameSceneButton() {
    if (engine::ui::Button* button = s_button.get()) {
        button->removeFromParent();
    }
    s_button.reset(nullptr);
}

engine::Node* BonusGameWheelSpinHandler::getGameSceneButton() { return s_button.get(); }

void BonusGameWheelSpinHandler::performWheelSpinAction(engine::Node* /*parent*/,
                                                       const engine::ui::ImageView* /*activatingImage*/,
                                                       const std::function<void()>& onFinished) {
    const int status = getBonusWheelStatus();
    if ((status == 0 || status == 2) && onFinished) {
        onFinished();
    }
}

void BonusGameWheelSpinHandler::startOfferByPendingIAPItemObjectId(engine::Node* /*parentLayer*/,
                                                                   const std::string& /*iapObjectId*/,
                                                                   const std::function<void()>& onFinished) {
    if (onFinished) {
        onFinished();
    }
}

void BonusGameWheelSpinHandler::adjustForBannerView(const engine::Vec2& offset) {
    s_bannerOffset = offset;
    moveButton(offset);
}

void BonusGameWheelSpinHandler::discardBannerViewAdjustment() {
    moveButton(engine::Vec2(0, 0) - s_bannerOffset);
    s_bannerOffset = engine::Vec2(0, 0);
}

void BonusGameWheelSpinHandler::adjustForMeterView(const engine::Vec2& offset) {
    s_meterOffset = offset;
    moveButton(offset);
}

void BonusGameWheelSpinHandler::discardMeterViewAdjustment() {
    moveButton(engine::Vec2(0, 0) - s_meterOffset);
    s_meterOffset = engine::Vec2(0, 0);
}

bool BonusGameWheelSpinHandler::showBonusGameWheelSpin(engine::Node* parent, const std::vector<int64_t>& winAmounts,
                                                       const WheelSpinCloseCB& onClosed) {
    const WheelPresenter presenter = s_wheelPresenter;
    if (!presenter) {
        return false;
    }
    presenter(parent, winAmounts, onClosed);
    return true;
}

void BonusGameWheelSpinHandler::setWheelPresenter(WheelPresenter presenter) { s_wheelPresenter = std::move(presenter); }
