/*
 * Once a second, while there are offers to show, compares the clock with the times in m_model,
 * switches m_isShown on or off and makes the scene's widget follow. The schedule does not depend
 * on a widget being there, so it runs on between scenes. Offer results, new sessions and presses
 * change the list of available offers or the times and then mostly restart the update. The changes
 * of state made here are dumped at once, so a restart resumes from the file. loadLocalConfigs has
 * to run before a button is requested, because the offers come from the table it reads.
 */
#include "store/SpecialOffer/SpecialOfferButton/SpecialOfferButtonManager.h"

#include <algorithm>

#include "core/EventNames.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/Clock.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/scene/Node.h"
#include "engine/services/FileUtils.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/config/ParseHandler.h"
#include "store/SpecialOffer/SpecialOfferModelDumper.h"
#include "store/SpecialOffer/SpecialOfferTables.h"
#include "store/SpecialOfferDataModel.h"
#include "store/SpecialOfferHandler.h"
#include "store/sOfferResponseData.h"

namespace {

constexpr const char* kUpdateKey = "SpecialOfferButtonManager::_updateButtonState";
constexpr int kRowLimit = 100;

// Whole seconds, the unit of the model's two times; countdown and interval are minutes and are
// multiplied by 60 before they are compared.
int64_t now() { return engine::Clock::nowMilliseconds() / 1000; }

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

}  // namespace

SpecialOfferButtonManager* SpecialOfferButtonManager::create() {
    return engine::createObject<SpecialOfferButtonManager>();
}

SpecialOfferButtonManager::SpecialOfferButtonManager() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string folder = files->getWritablePath() + SpecialOfferModelDumper::kFolder;
    // m_dumper writes its state file into this folder too and does not create it itself.
    files->createDirectory(folder);
    m_cachePath = folder + "/" + kTableName + ".plist";
}

SpecialOfferButtonManager::~SpecialOfferButtonManager() {
    shutdown();
    // The check keeps the manager from reaching for a handler that is already gone when it is
    // destroyed.
    if (SpecialOfferHandler::hasInstance()) {
        SpecialOfferHandler::unregisterListener(this);
    }
}

// --- Start-up ------------------------------------------------------------------------------------

void SpecialOfferButtonManager::initialize() {
    SpecialOfferHandler::registerListener(this);
    // A second call must not add a second listener, or each new session would be handled twice.
    // The listener captures this, so shutdown removes it.
    if (m_sessionListener == nullptr) {
        m_sessionListener = engine::CustomEventListener::create(EventNames::SPECIAL_OFFER_SESSION_STARTED_EVENT,
                                                                [this](engine::CustomEvent*) { _onSessionStarted(); });
        engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(m_sessionListener, 1);
    }
}

void SpecialOfferButtonManager::loadLocalConfigs() {
    // The model is replaced only by a table that parses; a broken cached one leaves it as it was.
    const bool cached = special_offer_tables::readCachedTable(m_cachePath, [this](engine::ValueMap& table) {
        bool ok = false;
        SpecialOfferButtonModel model = m_parser.parse(table, ok);
        if (ok) {
            m_model = std::move(model);
        }
        return ok;
    });
    if (!cached) {
        bool ok = false;
        m_model = m_parser.parse(std::string(kTableName) + ".plist", ok);
    }
    // The order matters. Parsing replaces the whole model, schedule included, so the stored times
    // and counts are put back afterwards, and the restore needs the table's limits. The available
    // offers are filtered from the table's list last.
    _restoreForNewSession();
    _invalidateAvailableOffers();
}

void SpecialOfferButtonManager::loadParseData() { ParseHandler::getParseClassData(kTableName, this, kRowLimit); }

void SpecialOfferButtonManager::shutdown() {
    // Without a director there is no scheduler or dispatcher left to detach from. When the manager
    // is destroyed, the weak pointers in the button's callbacks expire together with m_alive.
    if (!engine::Director::hasInstance()) {
        return;
    }
    scheduler()->unscheduleAllForTarget(this);
    if (m_sessionListener != nullptr) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_sessionListener);
        m_sessionListener = nullptr;
    }
    // A button left in a scene must not reach back: it only hides and forgets its list.
    *m_alive = false;
    // The old button's callbacks watch the old flag, which ends here with its only owner. A button
    // created later watches the new one.
    m_alive = std::make_shared<bool>(true);
    if (SpecialOfferButton* button = m_button) {
        // Forgotten before the animation starts, so that callbacks fired by hiding find no button
        // here.
        m_button = nullptr;
        if (button->isShown()) {
            button->playHideAnimation();
        }
    }
}

void SpecialOfferButtonManager::parseDataRetrievedSuccess(const std::string& className, const engine::Value& value) {
    if (className != kTableName) {
        return;
    }
    // The model in memory stays: the table takes effect at the next start.
    special_offer_tables::cacheRemoteTable(className, value, m_cachePath, [this](engine::ValueMap& table) {
        bool ok = false;
        m_parser.parse(table, ok);
    });
}

void SpecialOfferButtonManager::parseDataRetrievedFailed(const std::string& /*error*/) {
    // The last cached configuration stays in use.
}

// --- The scene's button --------------------------------------------------------------------------

SpecialOfferButton* SpecialOfferButtonManager::showButtonAt(engine::Node* parent, const engine::Vec2& position,
                                                            const SpecialOfferButton::ButtonCB& buttonCB,
                                                            const SpecialOfferButton::ShowCB& showCB,
                                                            const SpecialOfferButton::HideCB& hideCB) {
    GAME_ASSERT(!m_button, "!m_button && \"Button already exists. Do not call it twice per scene\"");
    // The button belongs to the scene and may outlive the manager. Its callbacks hold a bare this,
    // which they may touch only after this flag has been found alive and true.
    const std::weak_ptr<bool> alive = m_alive;
    SpecialOfferButton* button = SpecialOfferButton::create(
        m_availableOffers,
        [this, alive, buttonCB](SpecialOfferButton* pressed, SpecialOfferType type) {
            if (alive.expired() || !*alive.lock()) {
                return;
            }
            // Set before the caller's callback, so that an offer result arriving during that
            // callback is already recognised as the answer to this press.
            m_pendingOffer = type;
            AnalyticsHandler::postCustomEvent(kPressedEvent, "1", true);
            if (buttonCB) {
                buttonCB(pressed, type);
            }
            // The offer's dialog answers later; the state is re-evaluated then.
            _invalidateAvailableOffers();
        },
        [this, alive](SpecialOfferButton* gone) {
            // The comparison keeps a late farewell from an earlier button from clearing the
            // pointer to a newer one.
            if (!alive.expired() && *alive.lock() && m_button == gone) {
                m_button = nullptr;
            }
        },
        showCB, hideCB);
    if (button == nullptr) {
        return nullptr;
    }
    m_button = button;
    button->setPosition(position);
    parent->addChild(button);
    // Comes last because, with no offers available, it updates at once and needs m_button to be
    // set for that.
    _invalidateButtonState();
    return button;
}

void SpecialOfferButtonManager::hideButton() {
    m_isShown = false;
    // Were the start time kept, shownTimeLeft could still be positive and the next update would
    // show the button again at once. With it cleared, the new hidden time makes the button wait
    // out the interval.
    m_model.lastShownTime = 0;
    m_model.lastHiddenTime = now();
    m_dumper.dump(m_model);
}

// --- Offer results and sessions ------------------------------------------------------------------

void SpecialOfferButtonManager::onSpecialOfferResult(const sOfferResponseData& result) {
    using Code = sOfferResponseData::eResponseCode;
    // A result without offer data counts as NONE, which the configured offers never contain, so
    // ACTIVATED and FINISHED then change nothing.
    const SpecialOfferType type = result.m_offerData != nullptr ? result.m_offerData->getType() : SpecialOfferType::NONE;
    switch (result.m_responseCode) {
        case Code::ACTIVATED: {
            const auto found = std::find(m_availableOffers.begin(), m_availableOffers.end(), type);
            if (found == m_availableOffers.end()) {
                return;
            }
            m_availableOffers.erase(found);
            // An offer activated by other means just leaves the list; the button stays up for the
            // rest, and the next update hides it if none are left. Activation of the offer pressed
            // here ends the appearance at once.
            if (type != m_pendingOffer) {
                return;
            }
            _moveButtonToHiddenState();
            _updateWidget();
            m_pendingOffer = SpecialOfferType::NONE;
            return;
        }
        case Code::FINISHED:
            if (std::find(m_model.offers.begin(), m_model.offers.end(), type) != m_model.offers.end()) {
                // A finished offer may be available again. Restarting the update matters too, as
                // it is not scheduled while the list is empty.
                _invalidateAvailableOffers();
                _invalidateButtonState();
            }
            return;
        case Code::CANCELLED:
            if (type == m_pendingOffer) {
                m_pendingOffer = SpecialOfferType::NONE;
            }
            _invalidateAvailableOffers();
            _invalidateButtonState();
            return;
        default:
            return;
    }
}

void SpecialOfferButtonManager::_onSessionStarted() {
    _restoreForNewSession();
    _invalidateButtonState();
}

void SpecialOfferButtonManager::_restoreForNewSession() {
    m_dumper.restoreFromDump(m_model);
    m_model.sessionLimitRemains = m_model.sessionLimit;
    // Drops an appearance that ran out meanwhile. With a countdown of 5 minutes, one begun 400
    // seconds ago has -100 left and is cleared; one begun 100 seconds ago has 200 left and is
    // resumed by _updateButtonState.
    if (shownTimeLeft() < 0) {
        m_model.lastShownTime = 0;
    }
    // The wait never carries over into a new session: the button may show at once.
    m_model.lastHiddenTime = 0;
}

// --- Schedule ------------------------------------------------------------------------------------

int64_t SpecialOfferButtonManager::shownTimeLeft() const {
    // Begun at 1000 with a countdown of 5, at 1120 there are 1000 + 300 - 1120 = 180 seconds left.
    // A start time of 0 gives a large negative number, so no appearance runs. Widening before the
    // multiplication keeps a big configured value from overflowing.
    return m_model.lastShownTime + static_cast<int64_t>(m_model.countdown) * 60 - now();
}

int64_t SpecialOfferButtonManager::waitingTimeLeft() const {
    return m_model.lastHiddenTime + static_cast<int64_t>(m_model.interval) * 60 - now();
}

void SpecialOfferButtonManager::_invalidateAvailableOffers() {
    m_availableOffers.clear();
    for (const SpecialOfferType type : m_model.offers) {
        // An offer that is already running is left out, like one that is disabled or has used up
        // its limits. The order of the configuration is kept.
        if (!SpecialOfferHandler::isOfferActive(type) && SpecialOfferHandler::isOfferEnabled(type) &&
            SpecialOfferHandler::checkOfferLimits(type)) {
            m_availableOffers.push_back(type);
        }
    }
}

void SpecialOfferButtonManager::_invalidateButtonState() {
    // Clears the earlier timer first, so at most one runs. With an empty list a single update
    // hides the button and no timer is left; a later call with offers available starts it again.
    scheduler()->unscheduleAllForTarget(this);
    if (m_availableOffers.empty()) {
        _updateButtonState(0);
        return;
    }
    scheduler()->schedule([this](float dt) { _updateButtonState(dt); }, this, kUpdateSeconds, false, kUpdateKey);
}

void SpecialOfferButtonManager::_updateButtonState(float /*dt*/) {
    const int64_t shown = shownTimeLeft();
    const int64_t waiting = waitingTimeLeft();
    const bool limitsReached = m_model.sessionLimitRemains < 1 || m_model.dayLimitRemains < 1;
    // Shows either to resume an appearance with time left or to begin one after the wait. With
    // countdown and interval at 5, the button hides when shown falls to 0, which starts a wait of
    // 300 seconds, and shows again when waiting reaches 0.
    if (!limitsReached && !m_availableOffers.empty() && !m_isShown && (shown > 0 || waiting <= 0)) {
        _moveButtonToShownState();
    } else if (m_isShown && (waiting > 0 || shown <= 0 || m_availableOffers.empty())) {
        // Reaching a limit does not end a running appearance.
        _moveButtonToHiddenState();
    }
    _updateWidget();
}

void SpecialOfferButtonManager::_moveButtonToShownState() {
    m_isShown = true;
    if (shownTimeLeft() <= 0) {
        // A new appearance; one that began before a restart or a new session resumes uncounted.
        m_model.lastShownTime = now();
        --m_model.sessionLimitRemains;
        --m_model.dayLimitRemains;
        AnalyticsHandler::postCustomEvent(kShownEvent, "1", true);
    }
    // A wait still running would make the next update hide the button again.
    m_model.lastHiddenTime = 0;
    m_dumper.dump(m_model);
}

// Also used before the countdown is over, when the pressed offer is activated or the list runs
// empty, hence the cleared start time: a positive rest would bring the button straight back.
void SpecialOfferButtonManager::_moveButtonToHiddenState() {
    m_isShown = false;
    m_model.lastHiddenTime = now();
    m_model.lastShownTime = 0;
    m_dumper.dump(m_model);
}

void SpecialOfferButtonManager::_updateWidget() {
    if (m_button == nullptr) {
        return;
    }
    m_button->setTimeLeft(static_cast<int>(shownTimeLeft()));
    // Comparing with the widget's own state plays each animation on a change and not on every
    // tick. It also brings a new scene's button into line with an appearance already under way.
    if (m_isShown && !m_button->isShown()) {
        m_button->playShowAnimation();
    } else if (!m_isShown && m_button->isShown()) {
        m_button->playHideAnimation();
    }
}
