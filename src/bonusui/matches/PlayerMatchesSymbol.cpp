/*
 * Builds a match symbol from its record: the scene first, then the nodes named in the record, then
 * the optional counter, and last the resting frame. The two create methods share one init and
 * differ in the number of instances and the hidden flag. Counting is passed on to the counter,
 * while the trigger methods look up the animation name in the record at each call, so the record
 * must stay alive as long as the symbol.
 */
#include "bonusui/matches/PlayerMatchesSymbol.h"

#include "bonusui/matches/PlayerMatchesSymbolCounter.h"
#include "commonui/UIChildCaster.h"
#include "engine/scene/Sprite.h"

PlayerMatchesSymbol* PlayerMatchesSymbol::create(const BonusGameSymbolsAssetsConfig& symbol, int32_t instances,
                                                 const std::string& counterScene) {
    return createElement<PlayerMatchesSymbol>(symbol, instances, counterScene, false);
}

PlayerMatchesSymbol* PlayerMatchesSymbol::create(const BonusGameSymbolsAssetsConfig& symbol) {
    // Zero instances make setIndicatorPanel return early, so the empty counter scene name is never
    // used.
    return createElement<PlayerMatchesSymbol>(symbol, 0, std::string(), true);
}

bool PlayerMatchesSymbol::init(const BonusGameSymbolsAssetsConfig& symbol, int32_t instances,
                               const std::string& counterScene, bool hidden) {
    m_symbol = &symbol;
    m_instances = instances;
    m_counterScene = counterScene;
    // The order matters: getNodes searches the scene built by the base init, and setIndicatorPanel
    // needs the placeholder found by getNodes. The record is stored before all of them because
    // both helpers read it.
    if (!BasicCSBElement::init(symbol.m_symbolName) || !getNodes() || !setIndicatorPanel()) {
        return false;
    }
    setHiddenState(hidden);
    return true;
}

bool PlayerMatchesSymbol::getNodes() {
    m_icon = UIChildCaster::findChildByNameRecursively<engine::Sprite>(m_csbNode, m_symbol->m_iconNodeName);
    if (m_icon == nullptr) {
        return contentError("no icon sprite \"" + m_symbol->m_iconNodeName + "\" in the scene");
    }
    // A missing placeholder is no error yet, since only a symbol with a counter needs it;
    // setIndicatorPanel decides.
    m_counterPlaceholder =
        UIChildCaster::_findChildByNameRecursively(m_csbNode, m_symbol->m_counterPlaceholderNodeName);
    return true;
}

bool PlayerMatchesSymbol::setIndicatorPanel() {
    if (m_instances < 1) {
        return true;
    }
    if (m_counterPlaceholder == nullptr) {
        return contentError("no \"" + m_symbol->m_counterPlaceholderNodeName + "\" in the scene for the counter");
    }
    // The record's colour is passed on as the name of the animation that each light plays when
    // matched.
    m_counter = PlayerMatchesSymbolCounter::create(m_counterScene, m_symbol->m_color, m_instances);
    if (m_counter == nullptr) {
        return false;  // the counter's scene has reported why
    }
    // Anchors the counter at the middle of its left edge, so that it extends to the right of its
    // position.
    m_counter->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    m_counterPlaceholder->addChild(m_counter);
    return true;
}

void PlayerMatchesSymbol::setHiddenState(bool hidden) {
    // Pauses the timeline at a frame instead of playing, so the change between shown and hidden
    // has no animation.
    m_timeline->pauseAtFrame(hidden ? m_symbol->m_hiddenFrame : m_symbol->m_shownFrame);
}

int32_t PlayerMatchesSymbol::itemMatched() { return m_counter != nullptr ? m_counter->itemMatched() : 0; }

bool PlayerMatchesSymbol::areAllSymbolInstancesMatched() const {
    // A symbol without counter has nothing to match: it never completes.
    return m_counter != nullptr && m_counter->areAllInstancesMatched();
}

engine::Size PlayerMatchesSymbol::getIconSize() const { return m_icon->getContentSize(); }

void PlayerMatchesSymbol::setRelativePosition(const engine::Size& cellSize) {
    // A cell of 200 by 100 puts the symbol at (60, 50).
    setPosition(engine::Vec2(0.3f * cellSize.width, 0.5f * cellSize.height));
}

void PlayerMatchesSymbol::triggerOpenAnimation() { playAnimationSafe(m_symbol->m_openAnimationName, nullptr, false); }

void PlayerMatchesSymbol::triggerMatchAnimation() { playAnimationSafe(m_symbol->m_matchAnimationName, nullptr, false); }

void PlayerMatchesSymbol::triggerRevealAnimation() {
    playAnimationSafe(m_symbol->m_revealAnimationName, nullptr, false);
}

void PlayerMatchesSymbol::triggerFlashMatchedAnimation() {
    playAnimationSafe(m_symbol->m_flashMatchedAnimationName, nullptr, false);
}
