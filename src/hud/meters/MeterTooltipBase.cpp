/*
 * Plays the bubble's clips on a timeline it retains, with a flag that tells which of show and hide
 * may act next. Each of them sets a last-frame callback and starts its clip; the callback then
 * finishes the change. setTimeline has to supply a timeline first, and reset gives it back.
 */
#include "hud/meters/MeterTooltipBase.h"

#include "commonui/UIChildCaster.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Layout.h"

MeterTooltipBase::~MeterTooltipBase() { reset(); }

void MeterTooltipBase::setTimeline(engine::Timeline* timeline) {
    // Releases the timeline held before, so each retain is matched by one release.
    reset();
    m_timeline = timeline;
    if (m_timeline != nullptr) {
        m_timeline->retain();
    }
}

void MeterTooltipBase::show() {
    if (m_timeline == nullptr || m_isShown) {
        return;
    }
    m_timeline->setLastFrameCallback([this] { onShowAnimationFinish(); });
    m_timeline->play("Appear", false);
    // The flag changes when the clip starts, not when it ends, so hide is accepted while "Appear"
    // is still playing.
    m_isShown = true;
}

void MeterTooltipBase::onShowAnimationFinish() {
    m_timeline->play("Idle", true);
    // "Idle" loops, and its last frame must not lead back into this method.
    m_timeline->clearLastFrameCallback();
}

void MeterTooltipBase::hide() {
    if (m_timeline == nullptr || !m_isShown) {
        return;
    }
    m_timeline->setLastFrameCallback([this] { onHideAnimationFinish(); });
    m_timeline->play("Disappear", false);
    m_isShown = false;
}

void MeterTooltipBase::onHideAnimationFinish() { m_timeline->clearLastFrameCallback(); }

void MeterTooltipBase::reset() {
    if (m_timeline != nullptr) {
        // The callbacks point at this bubble, which may go before the scene does.
        m_timeline->clearLastFrameCallback();
        m_timeline->release();
    }
    m_timeline = nullptr;
    m_isShown = false;
}

// The size is written only when both label and box are found; on null the caller's value is left
// untouched.
engine::ui::BitmapText* MeterTooltipBase::findText(const engine::Node* tooltipNode, const std::string& textName,
                                                   const std::string& boundsName, engine::Size* boundsSize) {
    const engine::Node* rootNode = UIChildCaster::getChildByName<engine::Node>(tooltipNode, "rootNode");
    auto* text = UIChildCaster::getChildByName<engine::ui::BitmapText>(rootNode, textName);
    const auto* bounds = UIChildCaster::getChildByName<engine::ui::Layout>(rootNode, boundsName);
    if (text == nullptr || bounds == nullptr) {
        return nullptr;
    }
    *boundsSize = bounds->getBoundingBox().size;
    return text;
}
