/*
 * Builds the rate dialog as a chain of popups, where the callback of one popup opens the next or
 * ends the dialog. create() shows the first question, and its answer leads through
 * YesButtonPressed() or NoButtonPressed() to a second popup. From there the path goes to the
 * store, to a feedback mail, to postpone() or straight to finish(). Every path that ends a started
 * dialog goes through finish(), which gives up the reference taken in create(). Callbacks and
 * timers hold a plain pointer to the dialog, so nothing may touch it after finish().
 */
#include "ads/Rate/RatePopup.h"

#include <new>
#include <utility>

#include "ads/RateUtils.h"
#include "commonui/CommonLoadingLayer.h"
#include "commonui/PopupFactory.h"
#include "commonui/SoundsHandler.h"
#include "core/ConfigurationKeys.h"
#include "core/EventNames.h"
#include "core/ModuleNames.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/services/Value.h"
#include "services/bridge/NDKHelper.h"
#include "services/config/ConfigurationStorageHandler.h"

namespace {
constexpr const char* kClickSound = "btn-click";
constexpr const char* kSendKey = "RatePopup.registerSendCB";
constexpr const char* kCloseKey = "RatePopup.registerCloseCB";
const engine::Color4B kLoadingColour(0, 2, 12, 180);

using Result = NormalPopup::PressedButtonType;

void leavingForAnotherApp() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        EventNames::MANAGED_BACKGROUND_TASK_STARTED);
}
}  // namespace

RatePopup::RatePopup(const RateData& rateData, engine::Node* container, std::function<void()> callback)
    : m_callback(std::move(callback)), m_rateData(rateData), m_container(container) {
    GAME_ASSERT(container != nullptr, "Container for the RatePopup is NULL");
    GAME_ASSERT(static_cast<bool>(m_callback), "RatePopup should have the callback");
}

RatePopup::~RatePopup() {
    // The timers of scheduleEnd() capture this object, so none may stay behind in the scheduler.
    // The director can already be gone here.
    if (engine::Director* director = engine::Director::getInstance()) {
        director->getScheduler()->unscheduleAllForTarget(this);
    }
}

RatePopup* RatePopup::create(const RateData& rateData, engine::Node* container, std::function<void()> callback) {
    auto* popup = new (std::nothrow) RatePopup(rateData, container, std::move(callback));
    if (popup == nullptr) {
        return nullptr;
    }
    if (!popup->init()) {
        popup->m_callback = nullptr;  // a dialog that never started reports nothing
        popup->release();
        return nullptr;
    }
    return popup;
}

bool RatePopup::init() { return createDoubleButtonPopup(); }

bool RatePopup::createDoubleButtonPopup() {
    NormalPopup* question = PopupFactory::createRatePopup(m_container.get());
    if (question == nullptr) {
        return false;
    }
    // The lambda does not retain the dialog; it relies on the reference that is held until
    // finish(). Any result other than Positive or Negative counts as closed without a button.
    question->m_pressedButtonCallback = [this](Result result) {
        result == Result::Positive ? YesButtonPressed() : result == Result::Negative ? NoButtonPressed() : postpone();
    };
    return true;
}

bool RatePopup::opened(NormalPopup* popup, std::function<void(NormalPopup::PressedButtonType)> onResult) {
    if (popup == nullptr) {
        // This can delete the dialog, so no member is read afterwards and the callers do nothing
        // more after opened().
        finish();
        return false;
    }
    popup->m_pressedButtonCallback = std::move(onResult);
    return true;
}

void RatePopup::YesButtonPressed() {
    // The container is held weakly and may have gone while the question was up. The dialog then
    // ends without restarting the waiting days.
    if (m_container.get() == nullptr) {
        finish();
        return;
    }
    opened(PopupFactory::createRatePositivePopup(m_container.get()), [this](Result result) {
        result == Result::Positive ? rateButtonClicked() : result == Result::Negative ? finish() : postpone();
    });
}

void RatePopup::NoButtonPressed() {
    if (m_container.get() == nullptr) {
        finish();
        return;
    }
    opened(PopupFactory::createRateNegativePopup(m_container.get()), [this](Result result) {
        result == Result::Positive ? sendFeedback() : result == Result::Negative ? finish() : postpone();
    });
}

void RatePopup::rateButtonClicked() {
    SoundsHandler::playSfx(kClickSound, false);
    addLoadingLayer();
    // The end is scheduled before the store action starts and does not depend on its result, which
    // is not looked at.
    scheduleEnd(&RatePopup::registerSendCB, kSendKey);
    leavingForAnotherApp();
    RateUtils::performRateAction();
}

void RatePopup::sendFeedback() {
    SoundsHandler::playSfx(kClickSound, false);
    engine::ValueMap params;
    params["email"] = engine::Value(ConfigurationStorageHandler::getValueForKey(ConfigurationKeys::SUPPORT_EMAIL));
    leavingForAnotherApp();
    sendMessageWithParams("sendFeedbackByMail", engine::Value(std::move(params)), ModuleNames::COMMON_MODULE);
    addLoadingLayer();
    scheduleEnd(&RatePopup::registerCloseCB, kCloseKey);
}

void RatePopup::addLoadingLayer() {
    engine::Node* container = m_container.get();
    // At most one layer is added. With the container gone there is no layer, but the scheduled end
    // still comes.
    if (m_loadingLayer.get() != nullptr || container == nullptr) {
        return;
    }
    CommonLoadingLayer* layer = CommonLoadingLayer::create(kLoadingColour, nullptr);
    if (layer != nullptr) {
        container->addChild(layer);
        m_loadingLayer = engine::WeakRef<CommonLoadingLayer>(layer);
    }
}

void RatePopup::scheduleEnd(void (RatePopup::*end)(float), const char* key) {
    // Interval 0 and repeat 0 make a single shot after kLeaveDelay. The key, together with this
    // object as target, names the timer for unschedule().
    engine::Director::getInstance()->getScheduler()->schedule([this, end](float dt) { (this->*end)(dt); }, this,
                                                              0.0f, 0, kLeaveDelay, false, key);
}

void RatePopup::registerSendCB(float /*dt*/) {
    // Must come before finish(), which may delete the object that serves as the timer's target.
    engine::Director::getInstance()->getScheduler()->unschedule(kSendKey, this);
    finish();
}

void RatePopup::registerCloseCB(float /*dt*/) {
    engine::Director::getInstance()->getScheduler()->unschedule(kCloseKey, this);
    finish();
}

void RatePopup::postpone() {
    // Restarts the waiting days that RateModule::decide() counts; a Negative answer in the second
    // popup ends the dialog without this.
    RateUtils::setRateTime();
    finish();
}

void RatePopup::finish() {
    // Catches a second end that arrives while the callback below is still running, so the
    // reference is released once only.
    if (m_finished) {
        return;
    }
    m_finished = true;
    if (CommonLoadingLayer* layer = m_loadingLayer.get()) {
        layer->removeFromParent();
    }
    std::function<void()> callback = std::move(m_callback);
    m_callback = nullptr;
    if (callback) {
        callback();
    }
    release();  // nothing of the dialog is used after this
}
