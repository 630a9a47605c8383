/*
 * Runs one showing of a hint from loading its scene to leaving the parent. init() builds the scene
 * and the touch area, show() plays the appear animation, whose end starts the sounds, the idle
 * animation and the shown callback; a lifted finger or hide() plays the disappear animation, whose
 * end calls the hidden callback and removes the popup. Two flags guard the path: m_shown is true
 * from show() to hide(), and m_gone becomes true once and stays so.
 */
#include "bonusui/hud/hints/BasicHintPopup.h"

#include "bonusengine/config/BonusGameHUDHintPopupConfig.h"
#include "commonui/SoundsHandler.h"
#include "commonui/UIChildCaster.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Layout.h"

bool BasicHintPopup::init(const BonusGameHUDHintPopupConfig& config, const HintPopUpTextConfig& texts) {
    m_config = &config;
    return init(texts);
}

bool BasicHintPopup::init(const HintPopUpTextConfig& texts) {
    // Fails here when called without a record, before m_config is dereferenced; the two-argument
    // init() stores the record first for that reason.
    if (m_config == nullptr || !BasicCSBElement::init(m_config->m_csbFile)) {
        return false;
    }
    const engine::Size size = m_csbNode->getContentSize();
    // With its anchor in the middle and its position at half the size, the scene covers the popup
    // exactly: a 400 by 200 scene sits at (200, 100) and spans 0 to 400 and 0 to 200.
    m_csbNode->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_csbNode->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    setContentSize(size);
    addTouchLayout();
    // Comes after the scene is loaded, because the overrides look up their labels under m_csbNode.
    initialUISetup(texts);
    return true;
}

void BasicHintPopup::initialUISetup(const HintPopUpTextConfig& /*texts*/) {}

void BasicHintPopup::addTouchLayout() {
    engine::ui::Layout* area = engine::ui::Layout::create();
    area->setContentSize(getContentSize());
    area->setTouchEnabled(true);
    // The area is the popup's child and goes with it; the popup may still go during a touch.
    engine::WeakRef<BasicHintPopup> self(this);
    area->addTouchEventListener([self](engine::Ref* sender, engine::ui::TouchEventType type) {
        if (BasicHintPopup* popup = self.get()) popup->onTouch(sender, type);
    });
    addChild(area);
}

void BasicHintPopup::onTouch(engine::Ref* sender, engine::ui::TouchEventType type) {
    // The callback may take the popup off its parent and drop the last other reference; this one
    // keeps the members valid until the method ends.
    engine::RefPtr<BasicHintPopup> keep(this);
    if (m_touchCallback) {
        // Called through a copy, so a callback that sets a new touch callback does not destroy the
        // function still running.
        const TouchCallback callback = m_touchCallback;
        callback(sender, type);
    }
    // Other touch types only reach the callback. Hiding comes after it, so the callback runs
    // before the disappear animation is started from here.
    if (type == engine::ui::TouchEventType::Ended) hide();
}

// --- Showing -------------------------------------------------------------------------------------

void BasicHintPopup::show() {
    if (m_shown || m_gone) {
        return;
    }
    // Set before the animation starts, so a second show() while the popup is still appearing
    // returns at once.
    m_shown = true;
    engine::WeakRef<BasicHintPopup> self(this);
    playAnimationSafe(
        m_config->m_appearAnimationName,
        [self] {
            if (BasicHintPopup* popup = self.get()) popup->onAppearEnded();
        },
        false);
}

void BasicHintPopup::hide() {
    if (!m_shown) {
        return;
    }
    // Cleared when the disappear animation starts, not when it ends, so further taps during it do
    // not start it again.
    m_shown = false;
    engine::WeakRef<BasicHintPopup> self(this);
    playAnimationSafe(
        m_config->m_disappearAnimationName,
        [self] {
            if (BasicHintPopup* popup = self.get()) popup->onDisappearEnded();
        },
        false);
}

void BasicHintPopup::onAppearEnded() {
    engine::RefPtr<BasicHintPopup> keep(this);
    // The second sound depends on the first: without m_appearSfx, m_appearSfx2 is not played
    // either.
    if (!m_config->m_appearSfx.empty()) {
        // The sound may end after the popup is gone: the second sound is all it carries.
        const std::string second = m_config->m_appearSfx2;
        SoundsHandler::playSfxWithCallback(m_config->m_appearSfx, [second](int, const std::string&) {
            if (!second.empty()) SoundsHandler::playSfx(second);
        });
    }
    // Started before the shown callback: if that callback calls hide(), the disappear animation is
    // the later request and the idle one does not replace it.
    playAnimationSafe(m_config->m_idleAnimationName, nullptr, true);
    if (m_shownCallback) {
        const std::function<void()> callback = m_shownCallback;
        callback();
    }
}

void BasicHintPopup::onDisappearEnded() {
    if (m_gone) {
        return;
    }
    // Set before the hidden callback, so a show() made from inside it does nothing, and a second
    // end of the animation neither calls back nor removes again.
    m_gone = true;
    engine::RefPtr<BasicHintPopup> keep(this);
    if (m_hiddenCallback) {
        const std::function<void()> callback = m_hiddenCallback;
        callback();
    }
    removeFromParent(true);
}

// --- Texts ---------------------------------------------------------------------------------------

void BasicHintPopup::setLabelText(const std::string& name, const std::string& text) const {
    // A label the scene lacks is skipped, so scenes may leave out texts they do not show.
    if (auto* label = UIChildCaster::findChildByNameRecursively<engine::ui::BitmapText>(m_csbNode, name)) {
        label->setString(text);
    }
}

void BasicHintPopup::fillPicksCounterTexts(const HintPopUpTextConfig& texts) const {
    setLabelText("txtPicksCounter", texts.picksCounterText);
    setLabelText("txtPicksTotal", texts.picksTotalText);
    setLabelText("txtPicksSuffix", texts.picksCounterSuffixText);
}
