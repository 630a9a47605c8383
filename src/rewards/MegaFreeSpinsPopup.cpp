/*
 * Fills the popup from the gift's data, decides once whether its big button starts the spins or a
 * video, and carries the answer to the callback. The ways out are the start button, the video's
 * report and the close button; each first sets m_isLeaving, so whichever comes first wins and the
 * later ones are ignored. m_isAccepted holds the answer until onHideFinished passes it on, so it
 * has to be right before the hide ends. The popup listens to the ads handler from the press that
 * asks for a video until a report, a close or its destruction.
 */
#include "rewards/MegaFreeSpinsPopup.h"

#include <new>

#include "ads/AdsHandler.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "commonui/SoundsHandler.h"
#include "commonui/TextUtils.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "lobby/tiles/LevelButton.h"

namespace {

constexpr float kPressScale = 0.9f;

struct Caption {
    const char* holder;
    const char* label;
    const char* key;
};

}  // namespace

MegaFreeSpinsPopup* MegaFreeSpinsPopup::create(const PopupData& data, const ResultCallback& callback) {
    engine::RefPtr<MegaFreeSpinsPopup> popup = NodeCreation::adopt(new (std::nothrow) MegaFreeSpinsPopup(callback));
    if (!popup || !popup->init(data)) {
        return nullptr;
    }
    return NodeCreation::autoreleased(popup);
}

MegaFreeSpinsPopup::MegaFreeSpinsPopup(const ResultCallback& callback) : m_callback(callback) {}

MegaFreeSpinsPopup::~MegaFreeSpinsPopup() {
    // The handler is given a plain pointer to this popup, so the registration must not outlive it.
    // It is asked for only while it exists, because the popup may be destroyed when there is no
    // handler.
    if (AdsHandler::hasInstance()) {
        AdsHandler::getInstance()->unregisterListener(this);
    }
}

bool MegaFreeSpinsPopup::init(const PopupData& data) {
    if (!BasicPopup::init(kScene)) {
        return false;
    }
    m_popupLayer->runAction(m_timeline);
    auto* container = RequiredNode::child<engine::ui::Layout>(m_popupLayer, "centerContainer");
    engine::Node* popup = RequiredNode::child<engine::Node>(container, "popup");
    // Each label is looked up inside its holder, not directly under the popup: txtFreeBonus, for
    // example, holds the label txtFree. A renamed node in the scene has to be changed here too.
    const Caption captions[] = {{"txtDescription", "txtDescription", "FREESPINS/POPUP/DESC"},
                                {"txtFreeBonus", "txtFree", "FREESPINS/POPUP/FREE"},
                                {"txtFreeSpins", "txtSpins", "FREESPINS/POPUP/SPINS"}};
    for (const Caption& caption : captions) {
        engine::Node* holder = RequiredNode::child<engine::Node>(popup, caption.holder);
        CommonModuleUtils::setLocalizedCaptionAndFitBounds(
            RequiredNode::child<engine::ui::BitmapText>(holder, caption.label), caption.key, true);
    }

    // The gift's game as its lobby button, as tall as its place.
    engine::Node* levelNode = RequiredNode::child<engine::Node>(popup, "newLevelNode");
    auto* layout = RequiredNode::child<engine::ui::Layout>(levelNode, "levelButtonLayout");
    LevelButton* button = LevelButton::create(data.level);
    if (button == nullptr) {
        return false;
    }
    const engine::Size content = button->getMainContentSize();
    // The height alone sets the scale. With a place 150 high and a button 300 high it is 0.5, so
    // the button becomes 150 high and is placed at half of that, 75. The size is the one read
    // before adjustMainSpriteForPopUps runs.
    const float scale = layout->getContentSize().height / content.height;
    button->adjustMainSpriteForPopUps();
    button->setScale(scale);
    button->setPosition(content.width * 0.5f, scale * content.height * 0.5f);
    layout->addChild(button);

    engine::Node* number = RequiredNode::child<engine::Node>(popup, "txtNumber");
    CommonModuleUtils::setCaptionAndFitBounds(RequiredNode::child<engine::ui::BitmapText>(number, "txtSpinsNumber"),
                                              TextUtils::formatWithCommas(data.freeSpins, -1), true);

    auto* start = RequiredNode::child<engine::ui::Button>(popup, "btnFreeSpins");
    start->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { btnFreeSpinsPressed(sender, type); });
    engine::Node* startContent = RequiredNode::child<engine::Node>(start, "nodeStartSpinContent");
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(
        RequiredNode::child<engine::ui::BitmapText>(startContent, "freeSpinsTxt"), "FREESPINS/POPUP/START_FREE_SPINS",
        true);
    engine::Node* watchContent = RequiredNode::child<engine::Node>(start, "nodeWatchVideoContent");
    CommonModuleUtils::setLocalizedCaptionAndFitBounds(
        RequiredNode::child<engine::ui::BitmapText>(watchContent, "txtSpinAgain"), "FREESPINS/POPUP/WATCH_AND_SPIN",
        true);
    // Decided once, here: the visible content and the action of the button both follow this flag,
    // so they agree even if the supply of videos changes while the popup is open. An incentivised
    // gift without a ready video becomes a plain start.
    m_isVideoMode = data.incentivised && AdsHandler::getInstance()->isVideoAdFill();
    startContent->setVisible(!m_isVideoMode);
    watchContent->setVisible(m_isVideoMode);

    initCloseButton(popup, "btnClose");
    initDefaultAnimations("Appear", "Idle", "Disappear");
    return true;
}

void MegaFreeSpinsPopup::btnFreeSpinsPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
    CommonModuleUtils::applyTouchEventScale(sender, type, kPressScale);
    // The scaling above runs for every touch event, also while the popup is leaving, so a pressed
    // button can return to its size. Only a finished touch goes further.
    if (type != engine::ui::Widget::TouchEventType::Ended || m_isLeaving) {
        return;
    }
    SoundsHandler::playSfx("btn-click", false);
    if (m_isVideoMode) {
        AdsHandler* ads = AdsHandler::getInstance();
        // Registered before the video is requested, so that a report made during showVideoAd
        // itself still arrives. m_isLeaving stays false here: the popup remains open until the
        // report or a close.
        ads->registerListener(this);
        ads->showVideoAd();
        return;
    }
    m_isLeaving = true;
    m_isAccepted = true;
    hide({});
}

void MegaFreeSpinsPopup::onAdStarted(unsigned /*adType*/) {}

void MegaFreeSpinsPopup::onAdClosed(unsigned /*adType*/, bool giveReward) {
    // Unregistering comes before the check, so a report that arrives too late still ends the
    // registration.
    AdsHandler::getInstance()->unregisterListener(this);
    if (m_isLeaving) {
        return;
    }
    m_isLeaving = true;
    // Watching is not enough by itself: a video closed without its reward gives the answer false.
    m_isAccepted = giveReward;
    hide({});
}

void MegaFreeSpinsPopup::onAdFailed(unsigned /*adType*/, unsigned /*failSubevent*/) {
    AdsHandler::getInstance()->unregisterListener(this);
    if (m_isLeaving) {
        return;
    }
    m_isLeaving = true;
    // Two callbacks have to run before the popup is finished: the end of the hide animation and
    // the answer of the ads-failed popup. The captured reference keeps this object alive through
    // both, as it is still needed for the final hide, which leads to the gift's answer.
    engine::RefPtr<MegaFreeSpinsPopup> keep(this);
    playHideAnimation([keep] {
        // The ads-failed popup answers exactly once, also when it cannot be shown, so the gift
        // always gets its answer.
        AdsHandler::getInstance()->showAdsFailPopUp([keep] {
            keep->m_isAccepted = false;
            keep->hide({});
        });
    });
}

void MegaFreeSpinsPopup::playPopupAppearSFX() { SoundsHandler::playSfx(kAppearSound, false); }

void MegaFreeSpinsPopup::closePopupImpl() {
    if (m_isLeaving) {
        return;
    }
    // m_isAccepted is still false on this path, so closing reports a refusal. The early return
    // above also keeps a close from cutting into a way out that has already begun, such as the
    // wait for the ads-failed popup.
    m_isLeaving = true;
    AdsHandler::getInstance()->unregisterListener(this);
    BasicPopup::closePopupImpl();
}

void MegaFreeSpinsPopup::onHideFinished() {
    BasicPopup::onHideFinished();
    if (m_callback) {
        m_callback(m_isAccepted);
    }
}
