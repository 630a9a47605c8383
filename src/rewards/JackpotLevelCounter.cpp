/*
 * Shows a game's jackpot amount in a counter scene chosen by design number. init builds the scene,
 * finds the label and its background, registers the listeners and lets updateJackpotUI choose
 * between counting and the offline text. From then on connection events go through
 * updateJackpotUI, and a win of this game restarts the count. The label's own text is the record
 * of whether the counter is offline.
 */
#include "rewards/JackpotLevelCounter.h"

#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/UIChildCaster.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/services/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/BitmapText.h"
#include "rewards/JackpotCounting.h"
#include "rewards/JackpotSystemHandler.h"
#include "rewards/JackpotWinNotificationData.h"

// Null when the design has no scene file, the scene does not load, or the label or background is
// not found, so callers must check the result.
JackpotLevelCounter* JackpotLevelCounter::create(int gameId, int designId) {
    engine::RefPtr<JackpotLevelCounter> counter = NodeCreation::adopt(new (std::nothrow) JackpotLevelCounter());
    if (!counter || !counter->init(gameId, designId)) {
        return nullptr;
    }
    return NodeCreation::autoreleased(counter);
}

// Both handlers capture `this` and have to go with the counter; after an early failure in init the
// pointers are still null.
JackpotLevelCounter::~JackpotLevelCounter() {
    JackpotCounting::removeListener(m_winListener);
    JackpotCounting::removeListener(m_internetStateListener);
}

bool JackpotLevelCounter::init(int gameId, int designId) {
    if (!engine::Layer::init()) {
        return false;
    }
    m_gameId = gameId;
    // `designId` picks only the look, `gameId` the jackpot: design 3 loads "Jackpot_3.csb".
    const std::string scene = CommonModuleUtils::getStdStringWithFormat("Jackpot_%d.csb", designId);
    // A design without its counter scene shows no counter: the tile stays usable.
    if (!engine::FileUtils::getInstance()->fileExists(scene)) {
        return false;
    }
    m_counterNode = engine::SceneLoader::createNode(scene);
    if (m_counterNode == nullptr) {
        return false;
    }
    // The layer takes the scene's size, so a parent can place it by its content size.
    setContentSize(m_counterNode->getContentSize());
    addChild(m_counterNode);
    // The animation is optional: a scene without a timeline still gives a working counter.
    if (engine::Timeline* timeline = engine::SceneLoader::createTimeline(scene)) {
        m_counterNode->runAction(timeline);
        timeline->playFrom(0, true);
    }
    engine::Node* jackpot = UIChildCaster::getChildByName<engine::Node>(m_counterNode, "Jackpot");
    m_counterBg = UIChildCaster::getChildByName<engine::Sprite>(jackpot, "Jackpot_2");
    m_amountText = UIChildCaster::getChildByName<engine::ui::BitmapText>(jackpot, "BitmapFontLabel_1");
    // Checked before any listener exists, because the handlers use both pointers without testing
    // them.
    if (m_counterBg == nullptr || m_amountText == nullptr) {
        return false;
    }
    // Needed for the first count: updateJackpotUI starts an animator only if it finds this text.
    m_amountText->setString(JackpotCounting::noInternetText());
    CommonModuleUtils::autofitString(m_amountText, m_amountText->getBoundingBox().size, 0.0f);
    m_internetStateListener = JackpotCounting::listen(JackpotSystemHandler::kJackpotInternetStateEvent,
                                                      [this](engine::CustomEvent*) { updateJackpotUI(); });
    m_winListener = JackpotCounting::listen(JackpotWinNotificationData::kJackpotWinEvent,
                                            [this](engine::CustomEvent* event) { jackpotWon(event); });
    // Comes last as it uses the label and background; online, the count starts here.
    updateJackpotUI();
    return true;
}

void JackpotLevelCounter::updateJackpotUI() {
    const bool showsNoInternet = m_amountText->getString() == JackpotCounting::noInternetText();
    if (JackpotSystemHandler::getConnectionState()) {
        // A number in the label means a count is already running, and a repeated "connected" event
        // must not restart it.
        if (showsNoInternet) {
            addNumberAnimator(m_gameId);
        }
        return;
    }
    JackpotCounting::showNoInternet(this, m_amountText, m_amountText->getBoundingBox().size);
}

void JackpotLevelCounter::addNumberAnimator(int gameId) {
    // The first value is fitted into the label's present box, the growing number into the wider
    // limits of the background's size.
    JackpotCounting::restartCount(this, m_amountText, gameId, m_amountText->getBoundingBox().size,
                                  m_counterBg->getContentSize(), kAnimatorName);
}

void JackpotLevelCounter::jackpotWon(engine::CustomEvent* event) {
    // A win while offline is skipped, so the label keeps its text; the count starts from the
    // current value on reconnection.
    if (!JackpotSystemHandler::getConnectionState()) {
        return;
    }
    if (JackpotCounting::gameIdOfWin(event) == m_gameId) {
        addNumberAnimator(m_gameId);
    }
}
