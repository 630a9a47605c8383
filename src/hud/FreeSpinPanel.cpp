/*
 * Finds the free-spin texts once and writes amounts, labels and counts into them through the
 * hudtext helpers. init has to run first, as it fills the node pointers and starts the timeline
 * that the panel action later plays on. The stored spin count is kept apart from the shown one, so
 * the panel can be reset to it at any time. The multiplier and the total bet share one pair of
 * texts.
 */
#include "hud/FreeSpinPanel.h"

#include <string>

#include "commonui/AnimationsContainer.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/TextUtils.h"
#include "commonui/UIChildCaster.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Assert.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/scene/Layer.h"
#include "engine/ui/BitmapText.h"
#include "hud/HudText.h"

namespace {

using engine::ui::BitmapText;

BitmapText* below(const engine::Node* parent, const char* name) {
    return UIChildCaster::findChildByNameRecursively<BitmapText>(parent, name);
}

}  // namespace

void FreeSpinPanel::init(engine::Layer* uiLayer) {
    GAME_ASSERT(uiLayer != nullptr, "uiLayer can not be null");
    m_freeSpinContainer = UIChildCaster::findChildByNameRecursively<engine::Node>(uiLayer, "nodeFreeSpinContainer");
    m_txtFreeSpinCount = below(m_freeSpinContainer, "txtFreeSpinCount");
    m_txtFreeSpinWinValue = below(m_freeSpinContainer, "txtFreeSpinWinValue");
    m_txtFreeSpinTotalWinAmount = below(m_freeSpinContainer, "txtFreeSpinTotalWinAmount");
    m_txtMultiplierValue = below(m_freeSpinContainer, "txtMultiplierValue");
    m_txtMultiplierLabel = below(m_freeSpinContainer, "txtMultiplierLabel");
    // One timeline serves both animations: it is run on the root here, and getFreeSpinPanelAction
    // later only chooses which animation it plays.
    m_timeline = engine::SceneLoader::createTimeline(kTimelineFile);
    if (m_timeline) {
        uiLayer->runAction(m_timeline.get());
    }
}

void FreeSpinPanel::updateSpinCountWithText(int count) {
    m_freeSpinCount = count;
    updateSpinCountText(count);
}

void FreeSpinPanel::updateSpinCountText(int count) { hudtext::showAmount(m_txtFreeSpinCount, count, true); }

// Changes the text alone: with 10 stored and 15 animated, getFreeSpinCount still returns 10 and
// the next reinitSpinPanel shows 10 again.
void FreeSpinPanel::animateSpinCountText(int count) {
    hudtext::animateAmount(m_txtFreeSpinCount, count, kPanelActionSeconds);
}

void FreeSpinPanel::reinitSpinPanel(int multiplier, long long bet) {
    // A multiplier below 2 would change nothing worth showing, so the bet takes its place: 1 shows
    // the total bet, 3 shows "x3".
    if (multiplier < 2) {
        updateBetTexts(bet);
    } else {
        updateMultiplierTexts(multiplier);
    }
    updateSpinCountText(m_freeSpinCount);
    updateTotalWinText(0);
    updateWinText(0);
}

void FreeSpinPanel::updateMultiplierTexts(int multiplier) {
    hudtext::showText(m_txtMultiplierValue, "x" + TextUtils::formatWithCommas(multiplier, -1));
    hudtext::showText(m_txtMultiplierLabel, LocalizationHandler::_getLocalizedValue("TEXT_MULTIPLIER"));
}

// Writes to the same two texts as updateMultiplierTexts, so the later call of the two decides what
// the panel shows.
void FreeSpinPanel::updateBetTexts(long long bet) {
    hudtext::showAmount(m_txtMultiplierValue, bet, true);
    hudtext::showText(m_txtMultiplierLabel, LocalizationHandler::_getLocalizedValue("TEXT_TOTAL_BET"));
}

void FreeSpinPanel::updateWinText(long long amount) { hudtext::showAmount(m_txtFreeSpinWinValue, amount, false); }

void FreeSpinPanel::updateTotalWinText(long long amount) {
    hudtext::showAmount(m_txtFreeSpinTotalWinAmount, amount, false);
}

void FreeSpinPanel::animateWinAmount(long long amount, float duration) {
    hudtext::animateAmount(m_txtFreeSpinWinValue, amount, duration);
}

engine::FiniteAction* FreeSpinPanel::getFreeSpinPanelAction(bool appear) const {
    // The action holds its own reference to the timeline and its own copy of the name, so it does
    // not need the panel once it is built. Nothing plays until the action is run.
    engine::RefPtr<engine::Timeline> timeline = m_timeline;
    const std::string animation = appear ? kAppearAnimation : kDisappearAnimation;
    return engine::Sequence::create(engine::CallFunction::create([timeline, animation] {
                                        if (timeline) {
                                            // The call only starts the animation; the delay after
                                            // it is what makes a sequence wait for the panel.
                                            timeline->play(animation, false);
                                        }
                                    }),
                                    engine::Delay::create(kPanelActionSeconds));
}
