/*
 * Wires the entries of the menu scene to their handlers and runs the slide that opens and closes
 * it. `init` finds the widgets below the parent, leaves the buttons disabled and registers the
 * keyboard, sound and touch listeners. From then on the menu button, the back key and an outside
 * touch all go through `setVisibleState`, which sets the two state flags, plays the slide and
 * switches the buttons. The flags decide what the next input does: while the slide runs, input is
 * ignored or swallowed. The button handlers report the tap to analytics, click, and then dispatch
 * an event or call a service.
 */
#include "hud/topbar/DropDownMenu.h"

#include <utility>

#include "ads/RateUtils.h"
#include "ads/XPlatformShareHandler.h"
#include "commonui/SoundsHandler.h"
#include "commonui/UIChildCaster.h"
#include "commonui/ViewManager.h"
#include "core/ConfigurationKeys.h"
#include "core/EventNames.h"
#include "core/ModuleNames.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/services/Value.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "hud/HudControls.h"
#include "hud/PopupLayer.h"
#include "services/analytics/AnalyticsCollector.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/bridge/NDKHelper.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "store/PurchaseShopHandler.h"

namespace {

using hudcontrols::dispatch;
using hudcontrols::isEnded;

constexpr const char* kClickSound = "btn-click";

using Handler = void (DropDownMenu::*)(engine::Ref*, engine::ui::Widget::TouchEventType);

}  // namespace

DropDownMenu* DropDownMenu::create(engine::Node* parent) {
    DropDownMenu* menu = engine::createObject<DropDownMenu>(parent);
    if (menu != nullptr && menu->m_menuNode != nullptr) {
        menu->m_menuNode->addChild(menu);
    }
    return menu;
}

// The listeners' callbacks capture `this`, so they have to leave the dispatcher before the menu is
// gone. The director is asked for first because at shutdown it may already have been destroyed,
// and then there is no dispatcher to unregister from.
DropDownMenu::~DropDownMenu() {
    engine::EventDispatcher* dispatcher = engine::Director::hasInstance()
                                              ? engine::Director::getInstance()->getEventDispatcher()
                                              : nullptr;
    if (dispatcher != nullptr) {
        for (const auto& listener : m_eventListeners) {
            dispatcher->removeEventListener(listener.get());
        }
        // The touch blocker is held apart from the list, so the loop above does not cover it.
        if (m_touchBlocker) {
            dispatcher->removeEventListener(m_touchBlocker.get());
        }
    }
}

// The one failure reported is that of the base node; an entry that the scene lacks is passed over.
// The parent has to be the node whose scene holds "nodeDropDownMenu", as the entries are looked up
// from there.
bool DropDownMenu::init(engine::Node* parent) {
    if (!engine::Node::init()) {
        return false;
    }
    m_menuNode = UIChildCaster::findChildByNameRecursively<engine::Node>(parent, "nodeDropDownMenu");
    engine::Node* listView = UIChildCaster::getChildByName<engine::Node>(m_menuNode, "menuListView");
    if (auto* soundImage = UIChildCaster::getChildByName<engine::ui::ImageView>(listView, "menuImgSound")) {
        soundImage->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { soundImagePressed(sender, type); });
        m_soundCheckBox = UIChildCaster::getChildByName<engine::ui::CheckBox>(soundImage, "soundCheckBox");
    }
    if (m_soundCheckBox != nullptr) {
        // Any volume above 0 counts as on, so a stored 0.3 shows a ticked box.
        m_soundCheckBox->setSelected(SoundsHandler::getSoundVolume() > 0);
    }

    // Each row pairs a button's name in the scene with the member that handles it, so a new entry
    // needs a row here and a method of the same signature.
    const std::pair<const char*, Handler> entries[] = {
        {"menuBtnShare", &DropDownMenu::btnShareUsPressed},
        {"menuBtnRateUs", &DropDownMenu::btnRateUsPressed},
        {"menuBtnBuyCredits", &DropDownMenu::btnBuyCreditsPressed},
        {"menuBtnLeaderboard", &DropDownMenu::btnLeaderboardPressed},
        {"menuBtnSettings", &DropDownMenu::btnSettingsPressed},
        {"menuBtnSupport", &DropDownMenu::btnSupportPressed},
    };
    for (const auto& [name, handler] : entries) {
        auto* button = UIChildCaster::getChildByName<engine::ui::Button>(listView, name);
        if (button == nullptr) {
            continue;
        }
        // `handler = handler` makes a plain copy, because C++17 lambdas can't capture a structured
        // binding by name.
        button->addTouchEventListener([this, handler = handler](engine::Ref* sender,
                                                                engine::ui::Widget::TouchEventType type) {
            (this->*handler)(sender, type);
        });
        m_buttons.push_back(button);
        // The name is wrapped in a string so that characters are compared and not pointers. This
        // button is kept apart because its state depends on the store as well as on the menu being
        // open.
        if (std::string(name) == "menuBtnBuyCredits") {
            m_btnBuyCredits = button;
        }
    }
    for (engine::ui::Button* button : m_buttons) {
        button->setEnabled(false);  // the closed menu takes no taps
    }

    if (m_menuNode != nullptr) {
        m_timeline = engine::SceneLoader::createTimeline(kSceneFile);
        if (m_timeline) {
            m_menuNode->runAction(m_timeline.get());
        }
        engine::EventDispatcher* dispatcher = getEventDispatcher();
        auto* keyboard = engine::KeyboardListener::create();
        keyboard->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); };
        dispatcher->addEventListenerWithSceneGraphPriority(keyboard, m_menuNode);
        m_eventListeners.emplace_back(keyboard);

        // The event carries a pointer to a bool. It moves the tick alone and leaves the volumes as
        // they are; without data the box keeps its state.
        auto* sound = engine::CustomEventListener::create(kSoundSettingChangedEvent, [this](engine::CustomEvent* event) {
            const auto* isOn = static_cast<const bool*>(event->getUserData());
            if (isOn != nullptr && m_soundCheckBox != nullptr) {
                m_soundCheckBox->setSelected(*isOn);
            }
        });
        dispatcher->addEventListenerWithSceneGraphPriority(sound, m_menuNode);
        m_eventListeners.emplace_back(sound);
        addTouchBlocker();
    }
    return true;
}

// --- Open and close -----------------------------------------------------------------------

void DropDownMenu::menuButtonPressed() {
    if (!m_isAnimating) {
        setVisibleState(!m_isVisible);
    }
}

// The popup event goes out before the flags change, so a handler run by that dispatch still reads
// the previous state here. The flags change before the animation starts, which makes the menu
// count as visible from the first frame of opening and as hidden from the first frame of closing.
void DropDownMenu::setVisibleState(bool visible) {
    if (engine::EventDispatcher* dispatcher = getEventDispatcher()) {
        dispatcher->dispatchCustomEvent(visible ? PopupLayer::kPopupShownEvent : PopupLayer::kPopupHiddenEvent, this);
    }
    m_isAnimating = true;
    m_isVisible = visible;
    if (m_timeline) {
        // With a timeline, this callback is what ends the sliding state. Until it runs the menu
        // button is ignored, and the back key and touches that reach the blocker are swallowed.
        m_timeline->setLastFrameCallback([this] { m_isAnimating = false; });
        m_timeline->play(visible ? kAppearAnimation : kDisappearAnimation, false);
    } else {
        m_isAnimating = false;  // nothing to slide: the menu is at its end state at once
    }
    if (!visible) {
        for (engine::ui::Button* button : m_buttons) {
            button->setEnabled(false);
        }
        return;
    }
    AnalyticsHandler::postCustomEvent("DisplayInLevelMenu", "1", true);
    // With all six buttons found and the store not ready, five are enabled and buy credits stays
    // off until `enableBuyCreditsButton` or a later opening turns it on.
    for (engine::ui::Button* button : m_buttons) {
        button->setEnabled(button != m_btnBuyCredits || isBuyCreditsReady());
    }
}

// Either source is enough. Asking the shop handler covers products that were verified before this
// menu existed, when no event could reach it.
bool DropDownMenu::isBuyCreditsReady() const {
    return m_isBuyCreditsReady || PurchaseShopHandler::getInstance()->isProductsVerified();
}

void DropDownMenu::enableBuyCreditsButton(bool enabled) {
    m_isBuyCreditsReady = enabled;
    if (m_btnBuyCredits != nullptr && m_isVisible) {
        m_btnBuyCredits->setEnabled(enabled);
    }
}

// Meant to run once, from `init`: m_touchBlocker holds a single listener, and the destructor
// removes just that one.
void DropDownMenu::addTouchBlocker() {
    auto* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch, and as the listener swallows, it then goes no further. A
    // sliding menu claims it without acting, an open one closes and claims it, and a closed one
    // lets it pass to the scene.
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
        if (m_isAnimating) {
            return true;
        }
        if (m_isVisible) {
            setVisibleState(false);
            return true;
        }
        return false;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, m_menuNode);
    m_touchBlocker = listener;
}

// A back key taken by the menu is stopped here, so that one press doesn't also act on what lies
// behind. During a slide it is used up without effect; with the menu closed it travels on.
void DropDownMenu::onKeyReleased(engine::KeyCode keyCode, engine::Event* event) {
    if (keyCode != engine::KeyCode::Back) {
        return;
    }
    if (m_isAnimating) {
        event->stopPropagation();
    } else if (m_isVisible) {
        event->stopPropagation();
        setVisibleState(false);
    }
}

// --- Entries ------------------------------------------------------------------------------

void DropDownMenu::soundImagePressed(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (!isEnded(type) || m_soundCheckBox == nullptr) {
        return;
    }
    const bool wasOn = m_soundCheckBox->isSelected();
    m_soundCheckBox->setSelected(!wasOn);
    // The switch knows just two volumes: a sound at 0.3 that is turned off and on again returns at
    // 1.
    const float volume = wasOn ? 0.0f : 1.0f;
    SoundsHandler::setSoundVolume(volume);
    SoundsHandler::setMusicVolume(volume);
    // The click follows the volume change, so switching on is heard while switching off plays at
    // volume 0.
    SoundsHandler::playSfx(kClickSound);
}

// The ended check, repeated in each handler, keeps one tap from being counted and acted on again
// for its other touch phases. The empty callback drops the result of sharing.
void DropDownMenu::btnShareUsPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (!isEnded(type)) {
        return;
    }
    handleUIEvent(sender);
    SoundsHandler::playSfx(kClickSound);
    XPlatformShareHandler::showShareScreen(ViewManager::getPopupLayer(), [](int, const std::string&) {}, false);
}

void DropDownMenu::btnRateUsPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (!isEnded(type)) {
        return;
    }
    handleUIEvent(sender);
    SoundsHandler::playSfx(kClickSound);
    RateUtils::performRateAction();
}

void DropDownMenu::btnBuyCreditsPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (!isEnded(type)) {
        return;
    }
    handleUIEvent(sender);
    SoundsHandler::playSfx(kClickSound);
    // Nothing is opened here: the event leaves that to whoever listens for it, so the menu needs
    // no link to the shop.
    dispatch(EventNames::OPEN_PURCHASE_SHOP);
}

void DropDownMenu::btnLeaderboardPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (!isEnded(type)) {
        return;
    }
    handleUIEvent(sender);
    SoundsHandler::playSfx(kClickSound);
    dispatch(EventNames::OPEN_LEADERBOARD_POPUP);
}

void DropDownMenu::btnSettingsPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (!isEnded(type)) {
        return;
    }
    handleUIEvent(sender);
    SoundsHandler::playSfx(kClickSound);
    dispatch(kOpenSettingsPopupEvent);
}

void DropDownMenu::btnSupportPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    if (!isEnded(type)) {
        return;
    }
    handleUIEvent(sender);
    SoundsHandler::playSfx(kClickSound);
    sendSupportMail();
}

// The background notice goes out before the bridge message, since the message is what sends the
// app to the background.
void DropDownMenu::sendSupportMail() {
    // The address travels as a map entry through the bridge's JSON writer, never inside text.
    engine::ValueMap params;
    params["email"] = engine::Value(ConfigurationStorageHandler::getValueForKey(ConfigurationKeys::SUPPORT_EMAIL));
    dispatch(EventNames::MANAGED_BACKGROUND_TASK_STARTED);  // the mail application takes the app to the background
    sendMessageWithParams("sendFeedbackByMail", engine::Value(std::move(params)), ModuleNames::COMMON_MODULE);
}

// Analytics receives the node's name from the scene, such as "menuBtnShare", so renaming a button
// there also changes the reported name.
void DropDownMenu::handleUIEvent(engine::Ref* sender) const {
    auto* node = dynamic_cast<engine::Node*>(sender);
    GAME_ASSERT(node != nullptr, "event not sent from a Node object");
    AnalyticsCollector::collectUIEvent(node->getName(), kLocation, "button", "click");
}
