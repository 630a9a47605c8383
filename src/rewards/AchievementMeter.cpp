/*
 * Builds the achievement banner from its scene file, fills it with a goal's numbers and turns
 * touches into a stored choice between shown and tucked away. setDisplayData writes straight to
 * the nodes that init found, so init has to succeed first, which create ensures. The pause of a
 * flash is playIdleAnimation, and a touch cancels that pause before it shows or hides the meter.
 * The choice is read from the key-value store in the constructor and written back after each
 * finished touch.
 */
#include "rewards/AchievementMeter.h"

#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "commonui/TextUtils.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Assert.h"
#include "engine/services/KeyValueStore.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"

namespace {

// Marks the idle wait, so that stopIdle drops it and leaves the meter's other actions running,
// such as the delayed callback the handler starts on it.
constexpr int kIdleActionTag = 0x4d455452;  // "METR"

}  // namespace

AchievementMeter* AchievementMeter::create() {
    // The RefPtr holds the meter while init runs, so a failed init lets go of the half-built node
    // on return.
    engine::RefPtr<AchievementMeter> meter = NodeCreation::adopt(new (std::nothrow) AchievementMeter());
    if (!meter || !meter->init()) {
        return nullptr;
    }
    return NodeCreation::autoreleased(meter);
}

AchievementMeter::AchievementMeter()
    : BasicNotification("AchievementMeter"),
      m_isHiddenByUser(engine::KeyValueStore::getInstance()->getBool(kHiddenByUserKey, false)) {}

AchievementMeter::~AchievementMeter() = default;

bool AchievementMeter::init() {
    if (!BasicNotification::init(kScene)) {
        return false;
    }
    auto* panel = RequiredNode::child<engine::ui::Layout>(m_rootNode, "achievementPanel");
    engine::Node* content = RequiredNode::child<engine::Node>(panel, "allContent");
    const auto touch = [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        achievementMeterTouch(sender, type);
    };
    auto* background = RequiredNode::child<engine::ui::Widget>(content, "background");
    background->setTouchEnabled(true);
    background->addTouchEventListener(touch);
    // The handler reports this node's size as the size of the meter.
    m_background = background;
    m_progressText = RequiredNode::child<engine::ui::BitmapText>(content, "txtProgress");
    m_progressBar = RequiredNode::child<engine::ui::LoadingBar>(content, "rubyProgressBar");
    m_descriptionText = RequiredNode::child<engine::ui::BitmapText>(content, "txtDescription");
    m_coinText = RequiredNode::child<engine::ui::BitmapText>(content, "txtCoinAmount");
    RequiredNode::child<engine::ui::Button>(content, "btnShowAchievement")->addTouchEventListener(touch);
    setAnimations("Show", "", "Hide");
    return true;
}

void AchievementMeter::setDisplayData(const DisplayData& data) {
    GAME_ASSERT(data.progress >= 0 && data.progress <= data.target, "Value of progress must be between 0 and target");
    // 30 steps of 120 fill the bar to 25 percent with the text "30 of 120"; 120 of 120 fills it
    // and shows the completed caption instead of the numbers.
    m_progressBar->setPercent(static_cast<float>(data.progress) * 100.0f / static_cast<float>(data.target));
    if (data.progress == data.target) {
        CommonModuleUtils::setLocalizedCaptionAndFitBounds(m_progressText, kCompletedTextKey, true);
    } else {
        CommonModuleUtils::setCaptionAndFitBounds(
            m_progressText, CommonModuleUtils::getStdStringWithFormat("%d of %d", data.progress, data.target), true);
    }
    CommonModuleUtils::setCaptionAndFitBounds(m_descriptionText, CommonModuleUtils::toUpper(data.name), true);
    CommonModuleUtils::setCaptionAndFitBounds(m_coinText, TextUtils::formatWithCommas(data.reward, -1), true);
    m_coinText->setVisible(data.reward > 0);
}

void AchievementMeter::playIdleAnimation(bool /*loop*/, const std::function<void()>& callback) {
    // At most one wait is pending: a second flash starts its two seconds afresh, and the callback
    // of the dropped wait does not run.
    stopIdle();
    engine::Action* wait = engine::Sequence::create(engine::Delay::create(kIdleSeconds),
                                                    engine::CallFunction::create([callback] {
                                                        if (callback) {
                                                            callback();
                                                        }
                                                    }));
    wait->setTag(kIdleActionTag);
    runAction(wait);
}

void AchievementMeter::stopIdle() { stopActionByTag(kIdleActionTag); }

void AchievementMeter::achievementMeterTouch(engine::Ref* /*sender*/, engine::ui::Widget::TouchEventType type) {
    // One touch reports several event types. Acting on the last one alone flips the meter once per
    // touch.
    if (type != engine::ui::Widget::TouchEventType::Ended) {
        return;
    }
    stopIdle();
    // Goes by what is on screen, not by the stored choice: a touch during the flash of a
    // tucked-away meter hides it and leaves the choice at hidden.
    if (m_isShown) {
        m_isHiddenByUser = true;
        hide({}, false);
    } else {
        m_isHiddenByUser = false;
        show({});
    }
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setBool(kHiddenByUserKey, m_isHiddenByUser);
    store->flush();
}
