/*
 * Runs the bonus wheel as one action at a time: performWheelSpinAction marks the module busy, a
 * wheel or an offer opens, onWheelSpinEnd credits the win, and finishAction frees the module and
 * calls the caller back. The countdown is not kept in memory but worked out on each query from the
 * stored start time and the length of the period. Offers and period come from two tables, read
 * from disk at the start, while remote replies just refresh the files on disk. The game-scene
 * button and the level's own wheel stand apart from that action.
 */
#include "rewards/BonusGameWheelSpinHandler.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "core/IEngineDelegate.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "hud/BonusWheelManager.h"
#include "rewards/wheel/BonusWheelGameSceneButton.h"
#include "rewards/wheel/ReSpinWheelSpinHandler.h"
#include "rewards/wheel/SpeedUpWheelSpinHandler.h"
#include "rewards/wheel/WheelSpinLayer.h"
#include "rewards/wheel/WheelSpinOfferPopup.h"
#include "services/analytics/ContextLogManager.h"
#include "services/config/ParseHandler.h"
#include "services/notifications/LocalNotificationHandler.h"

namespace {

engine::KeyValueStore* store() { return engine::KeyValueStore::getInstance(); }
engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

// The class name of a reply becomes the name of the file it is cached in, so any name but these
// two is turned away.
bool isOwnTable(const std::string& name) {
    return name == BonusGameWheelSpinHandler::kOffersTable || name == BonusGameWheelSpinHandler::kWheelTable;
}

// The result points into `document`, which the caller has to keep alive while it reads the rows.
// Null means that there is no list; an empty list is a valid result.
const engine::ValueVector* resultsOf(const engine::ValueMap& document) {
    const auto results = document.find(ParseHandler::kResultsKey);
    if (results == document.end() || !results->second.isVector()) {
        return nullptr;
    }
    return &results->second.asValueVector();
}

}  // namespace

// --- Life cycle ---------------------------------------------------------------------------------

BonusGameWheelSpinHandler* BonusGameWheelSpinHandler::newInstance() {
    auto* handler = new BonusGameWheelSpinHandler();
    handler->init();
    return handler;
}

// The speed-up handler exists from the start because status and setWheelPreSpinTime use it without
// a null test. The re-spin handler comes later, with initializeBonusGame, and is tested before
// use.
BonusGameWheelSpinHandler::BonusGameWheelSpinHandler()
    : m_speedUpHandler(std::make_unique<SpeedUpWheelSpinHandler>(m_model)) {}

// The table requests were given a plain pointer to this handler, so the parse handler has to
// forget it before a late reply arrives.
BonusGameWheelSpinHandler::~BonusGameWheelSpinHandler() { ParseHandler::forgetHandler(this); }

void BonusGameWheelSpinHandler::initializeBonusGame(const std::shared_ptr<IEngineDelegate>& engine) {
    BonusGameWheelSpinHandler* handler = getInstance();
    // The session listener of the re-spin offer comes with the module's start, so that a status
    // query alone registers nothing.
    if (handler->m_reSpinHandler == nullptr) {
        handler->m_reSpinHandler = std::make_unique<ReSpinWheelSpinHandler>(
            handler->m_model, [handler] { handler->showWheelSpinGame(BonusGameWheelSpinType::RESPIN); });
    }
    // The tables come first: the delay of the notification depends on the period they set.
    handler->getWheelDataFromParse();
    handler->m_engineDelegate = engine;
    handler->scheduleLocalNotification();
}

std::shared_ptr<IEngineDelegate> BonusGameWheelSpinHandler::getEngineDelegate() {
    // Asks for an existing instance first, so a mere query does not create the handler.
    return hasInstance() ? getInstance()->m_engineDelegate : nullptr;
}

// --- Remote tables ------------------------------------------------------------------------------

void BonusGameWheelSpinHandler::getWheelDataFromParse() {
    // The copy on disk is read before the request goes out, so there are values to work with at
    // once and also when no reply comes.
    for (const char* name : {kOffersTable, kWheelTable}) {
        loadLocalParseData(name);
        ParseHandler::getParseClassData(name, this, kRowLimit);
    }
}

// Tries the cached copy, then the shipped file, and otherwise leaves the model's defaults. A
// cached file without a results list falls through to the shipped one; a cached file with an empty
// list counts as loaded, and the shipped one is not read.
void BonusGameWheelSpinHandler::loadLocalParseData(const std::string& name) {
    const std::string cached = files()->getWritablePath() + name + ".plist";
    if (files()->fileExists(cached) && loadParseData(name, cached)) {
        return;
    }
    const std::string shipped = name + ".plist";
    if (!files()->fileExists(shipped) || !loadParseData(name, shipped)) {
        engine::log(engine::LogLevel::Warn, kLogTag, "no usable %s table: the defaults stay", name.c_str());
    }
}

bool BonusGameWheelSpinHandler::loadParseData(const std::string& name, const std::string& path) {
    // Kept in a local variable because the rows below point into it.
    const engine::ValueMap document = files()->readValueMap(path);
    const engine::ValueVector* rows = resultsOf(document);
    if (rows == nullptr) {
        engine::log(engine::LogLevel::Warn, kLogTag, "%s holds no results list", path.c_str());
        return false;
    }
    if (name == kOffersTable) {
        loadOffers(*rows);
    } else if (name == kWheelTable) {
        loadWheelPeriod(*rows);
    }
    return true;
}

// The first row of an offer type wins. A row that is no map, or from which the parser makes no
// offer, is passed over, and the rows after it still load.
void BonusGameWheelSpinHandler::loadOffers(const engine::ValueVector& rows) {
    for (const engine::Value& row : rows) {
        if (!row.isMap()) {
            engine::log(engine::LogLevel::Error, kLogTag, "an offer row that is no dictionary is skipped");
            continue;
        }
        std::unique_ptr<WheelSpinOfferModel> offer = m_offerParser.parse(row.asValueMap());
        if (offer != nullptr && !m_model.addOffer(std::move(offer))) {
            engine::log(engine::LogLevel::Info, kLogTag, "a later offer row of a loaded type is ignored");
        }
    }
}

// Reads the period from the first row and ignores any others. A missing field or a negative number
// leaves the period as it was. 0 is accepted: outside a speed-up the wheel is then ready again
// straight after a spin.
void BonusGameWheelSpinHandler::loadWheelPeriod(const engine::ValueVector& rows) {
    if (rows.empty() || !rows.front().isMap()) {
        return;
    }
    const engine::ValueMap& row = rows.front().asValueMap();
    const auto minutes = row.find(kTimerMinutesField);
    if (minutes == row.end()) {
        return;
    }
    const int value = minutes->second.asInt();
    if (value < 0) {
        engine::log(engine::LogLevel::Error, kLogTag, "Timer_Minutes %d is negative: the period stays %d minutes",
                    value, m_model.getWheelPeriodMinutes());
        return;
    }
    m_model.setWheelPeriodMinutes(value);
}

// The reply goes to the cache file and not into the model, so the offers and the period in use
// stay the same until the tables are next loaded from disk.
void BonusGameWheelSpinHandler::parseDataRetrievedSuccess(const std::string& className, const engine::Value& value) {
    // Only our own two tables, each under its fixed file name; a reply without rows would only
    // replace a usable cache.
    if (!isOwnTable(className) || !value.isMap() || resultsOf(value.asValueMap()) == nullptr) {
        engine::log(engine::LogLevel::Warn, kLogTag, "a remote table reply without results is not cached");
        return;
    }
    writeParseDataToDocument(className + ".plist", value.asValueMap());
}

void BonusGameWheelSpinHandler::parseDataRetrievedFailed(const std::string& /*error*/) {
    // What was loaded at the start stays.
}

bool BonusGameWheelSpinHandler::writeParseDataToDocument(const std::string& fileName,
                                                         const engine::ValueMap& document) const {
    const std::string path = files()->getWritablePath() + fileName;
    // Atomic: a failed write leaves the earlier copy.
    const bool written = files()->writeValueMap(document, path);
    ContextLogManager::getInstance()->postWriteToFileLogs(fileName);
    if (!written) {
        engine::log(engine::LogLevel::Error, kLogTag, "could not write %s", path.c_str());
    }
    return written;
}

// --- Status and timer ---------------------------------------------------------------------------

double BonusGameWheelSpinHandler::getWheelPreSpinTime() {
    // A stored text that is no number reads as 0: the wheel is ready.
    return std::strtod(store()->getString(kPreSpinTimeKey, "0").c_str(), nullptr);
}

// Stores the start of a countdown together with the flag that tells getResultTimeLeft which length
// applies, so the two always match. The notification comes last because it reads both back from
// the store; scheduled earlier, it would use the old countdown.
void BonusGameWheelSpinHandler::setWheelPreSpinTime(double t) {
    BonusGameWheelSpinHandler* handler = getInstance();
    store()->setString(kPreSpinTimeKey, std::to_string(t));
    store()->setBool(BonusWheelManager::kSpeedUpActiveKey, handler->m_speedUpHandler->isSpeedUpActive());
    store()->flush();
    handler->scheduleLocalNotification();
}

// Seconds until the wheel is ready, 0 or less once it is. The length is the speed-up's stored
// minutes while its flag is set, else the period of the table. With a period of 60 minutes, a
// start of 1000.7 and a clock at 1600, the start is cut to 1000 and 3600 - 600 = 3000 seconds are
// left.
double BonusGameWheelSpinHandler::getResultTimeLeft(double start) const {
    const double now = static_cast<double>(engine::Clock::nowTime());
    const int minutes = store()->getBool(BonusWheelManager::kSpeedUpActiveKey, false)
                            ? store()->getInt(SpeedUpWheelSpinHandler::kTimerKey, 0)
                            : m_model.getWheelPeriodMinutes();
    return static_cast<double>(minutes) * 60.0 - (now - std::trunc(start));
}

// A start of 0 stands for no countdown at all, so the answer is exactly 0 and the wheel is ready.
double BonusGameWheelSpinHandler::timeLeft() const {
    const double start = getWheelPreSpinTime();
    return start == 0 ? 0.0 : getResultTimeLeft(start);
}

// The order decides: a running action hides the state of the timer, and the speed-up offer is
// asked about just while time is left.
int BonusGameWheelSpinHandler::status() const {
    if (!m_isIdle) {
        return BUSY;
    }
    if (timeLeft() <= 0) {
        return READY;
    }
    return m_speedUpHandler->shouldShowSpeedUpButton() ? COUNTDOWN_WITH_SPEEDUP : COUNTDOWN;
}

int BonusGameWheelSpinHandler::getBonusWheelStatus() { return getInstance()->status(); }

// Not cut off at 0: with a period of 10 minutes and a start 700 seconds ago it gives -100.
int BonusGameWheelSpinHandler::getBonusWheelTimeLeftToShow() {
    return static_cast<int>(getInstance()->timeLeft());
}

std::string BonusGameWheelSpinHandler::getWheelTimerString() {
    const double left = getInstance()->timeLeft();
    if (left <= 0) {
        return kReadyText;
    }
    // 3725 seconds give 01:02:05. The hours are not wrapped at a day, so 90000 seconds give
    // 25:00:00.
    const int seconds = static_cast<int>(left);
    return CommonModuleUtils::getStdStringWithFormat("%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                                                     seconds % 60);
}

// Called at the start and each time the countdown is set, so the notification follows the current
// countdown.
void BonusGameWheelSpinHandler::scheduleLocalNotification() const {
    const int seconds = static_cast<int>(timeLeft());
    if (seconds <= 0) {
        return;  // the service takes positive delays only
    }
    LocalNotificationHandler::registerLocalNotification(
        kNotificationKey, LocalizationHandler::getLocalizedValue(kNotificationBodyKey, 0), seconds, false);
}

void BonusGameWheelSpinHandler::startPeriodNow() {
    setWheelPreSpinTime(static_cast<double>(engine::Clock::nowTime()));
}

// --- Wheel actions ------------------------------------------------------------------------------

void BonusGameWheelSpinHandler::performWheelSpinAction(engine::Node* parent,
                                                       const engine::ui::ImageView* activatingImage,
                                                       const std::function<void()>& onFinished) {
    BonusGameWheelSpinHandler* handler = getInstance();
    const int current = handler->status();
    // Nothing to show, or an action of someone else runs: its callback stays its own, and this
    // caller is not left waiting.
    if (current == COUNTDOWN || current == BUSY || parent == nullptr) {
        if (parent == nullptr && current != COUNTDOWN && current != BUSY) {
            engine::log(engine::LogLevel::Error, kLogTag, "performWheelSpinAction without a parent: nothing shown");
        }
        if (onFinished) {
            onFinished();
        }
        return;
    }
    // Everything the action needs later is stored before anything opens, since the wheel and the
    // offers read it from the members. Without an engine delegate the star level is 0.
    handler->m_actionFinishedCallback = onFinished;
    handler->m_parent.reset(parent);
    handler->m_activatingImage = activatingImage;
    handler->m_starLevel = handler->m_engineDelegate ? handler->m_engineDelegate->getCurrentStars() : 0;
    // From here on status answers BUSY, so a second call is sent back until finishAction runs.
    handler->m_isIdle = false;
    if (current == COUNTDOWN_WITH_SPEEDUP) {
        // No popup means that nothing will report an end later, so the action is ended here;
        // otherwise the module would stay busy.
        if (!handler->m_speedUpHandler->showSpeedUpOfferPopup()) {
            handler->finishAction();
        }
        return;
    }
    handler->showWheelSpinGame(BonusGameWheelSpinType::REGULAR);
}

// Opens the wheel for a regular, speed-up or re-spin turn on the parent stored for the action.
// When the parent has gone or the layer cannot be made, the action ends through finishAction, so
// the caller still gets its callback.
void BonusGameWheelSpinHandler::showWheelSpinGame(BonusGameWheelSpinType type) {
    engine::Node* parent = m_parent.get();
    if (parent == nullptr) {
        engine::log(engine::LogLevel::Error, kLogTag, "the wheel's parent has gone: the action ends");
        finishAction();
        return;
    }
    // The layer may outlive the handler. The token goes away with the handler, so the callback
    // tests it before it touches `this`.
    const std::weak_ptr<char> alive = m_lifeToken;
    WheelSpinLayer* layer = WheelSpinLayer::create(
        m_starLevel, m_activatingImage, type, [this, alive](int64_t win, const BonusGameWheelSpinType& spinType) {
            if (!alive.expired()) {
                onWheelSpinEnd(win, spinType);
            }
        });
    if (layer == nullptr) {
        finishAction();
        return;
    }
    parent->addChild(layer);
    layer->show();
    m_openWheelLayer.reset(layer);
}

// Pays the win, then goes on by the type of spin. A regular spin restarts the countdown and may
// lead to a re-spin offer; a speed-up spin restarts it and ends the action; a re-spin leaves the
// countdown alone and may lead to a further offer. Without an engine delegate the win is just
// logged, and the action still runs to its end.
void BonusGameWheelSpinHandler::onWheelSpinEnd(int64_t win, BonusGameWheelSpinType type) {
    if (m_engineDelegate) {
        m_engineDelegate->addCredits(win, false, false, true);
    } else {
        engine::log(engine::LogLevel::Error, kLogTag, "no wallet to credit %lld coins to",
                    static_cast<long long>(win));
    }
    switch (type) {
        case BonusGameWheelSpinType::REGULAR:
            // Has to come before the test below, because it rewrites the speed-up flag that the
            // test reads. With a speed-up active the game-scene button stays.
            startPeriodNow();
            if (!store()->getBool(BonusWheelManager::kSpeedUpActiveKey, false)) {
                hideBonusWheelGameSceneButton();
            }
            offerReSpinOrEnd();
            return;
        case BonusGameWheelSpinType::SPEEDUP:
            startPeriodNow();
            break;
        case BonusGameWheelSpinType::RESPIN:
            offerReSpinOrEnd();
            return;
    }
    finishAction();
}

void BonusGameWheelSpinHandler::offerReSpinOrEnd() {
    // The handler is null until initializeBonusGame has run. When the popup opens, the action
    // stays busy and its callback waits; when it does not, the action ends like one without an
    // offer.
    if (m_reSpinHandler != nullptr && m_reSpinHandler->shouldShowReSpinOffer()) {
        m_openWheelLayer.reset(nullptr);
        if (m_reSpinHandler->showReSpinOfferPopup()) {
            return;
        }
    }
    finishAction();
}

// Ends the current action: the module is idle again before the callback runs, so a callback that
// asks for the status or starts the next spin is not told BUSY.
void BonusGameWheelSpinHandler::finishAction() {
    m_openWheelLayer.reset(nullptr);
    m_isIdle = true;
    // Taken out first: the callback may start the next action.
    const std::function<void()> finished = std::move(m_actionFinishedCallback);
    // A moved-from std::function may still hold something, so it is emptied by hand; a second
    // finishAction then calls nobody twice.
    m_actionFinishedCallback = nullptr;
    if (finished) {
        finished();
    }
}

// Lets code outside the class end the action, with the same clean-up as an end reached in here.
void BonusGameWheelSpinHandler::sendActionFinishedCallback() { getInstance()->finishAction(); }

engine::Node* BonusGameWheelSpinHandler::getParentNode() {
    return hasInstance() ? getInstance()->m_parent.get() : nullptr;
}

// Picks up a purchase that was still pending: it finds the offer sold under that item and goes on
// as if its popup had just closed with a purchase. An id that matches no offer, an empty one
// included, ends in finishAction, so onFinished is still called.
void BonusGameWheelSpinHandler::startOfferByPendingIAPItemObjectId(engine::Node* parentLayer,
                                                                   const std::string& iapObjectId,
                                                                   const std::function<void()>& onFinished) {
    BonusGameWheelSpinHandler* handler = getInstance();
    handler->m_actionFinishedCallback = onFinished;
    handler->m_parent.reset(parentLayer);
    handler->m_starLevel = handler->m_engineDelegate ? handler->m_engineDelegate->getCurrentStars() : 0;
    // The offers in ascending type order; an offer without an item is never bought.
    const WheelSpinOfferModel* bought = nullptr;
    for (const auto& [type, offer] : handler->m_model.getOffers()) {
        // The first match wins, so of two offers that share an item the one with the lower type is
        // taken.
        if (!iapObjectId.empty() && offer->m_iap == iapObjectId) {
            bought = offer.get();
            break;
        }
    }
    using CloseStatus = WheelSpinOfferPopup::CloseStatus;
    const auto method = WheelSpinOfferModel::ActivationMethod::IAP;
    // A re-spin offer needs the handler that initializeBonusGame creates; before that the purchase
    // is treated like one without an offer.
    if (bought == nullptr || (bought->m_offerType == WheelSpinOfferModel::OfferType::RESPIN &&
                              handler->m_reSpinHandler == nullptr)) {
        handler->finishAction();
    } else if (bought->m_offerType == WheelSpinOfferModel::OfferType::SPEEDUP) {
        handler->m_speedUpHandler->onSpeedUpOfferPopupClosed(CloseStatus::PURCHASED, bought, method);
    } else {
        handler->m_reSpinHandler->onReSpinOfferPopupClosed(CloseStatus::PURCHASED, bought, method);
    }
}

// Shows a wheel with the level's own amounts, outside the action above: the status, the countdown
// and the stored callback are not touched. The end goes to onClosed and not to onWheelSpinEnd, so
// no coins are credited here. On false no wheel was shown, and onClosed is not called from here.
bool BonusGameWheelSpinHandler::showBonusGameWheelSpin(engine::Node* parent, const std::vector<int64_t>& winAmounts,
                                                       const WheelSpinCloseCB& onClosed) {
    // The amounts replace the default ones, so there have to be just as many.
    if (parent == nullptr || winAmounts.size() != WheelSpinLayer::defaultWinAmounts.size()) {
        engine::log(engine::LogLevel::Error, kLogTag, "the level's wheel needs a parent and %zu amounts, has %zu",
                    WheelSpinLayer::defaultWinAmounts.size(), winAmounts.size());
        return false;
    }
    WheelSpinLayer* layer = WheelSpinLayer::create(0, nullptr, BonusGameWheelSpinType::REGULAR, onClosed, winAmounts,
                                                   true);
    if (layer == nullptr) {
        return false;
    }
    parent->addChild(layer);
    layer->show();
    return true;
}

// --- Game-scene button --------------------------------------------------------------------------

void BonusGameWheelSpinHandler::showBonusWheelGameSceneButton(engine::Node* parent, const engine::Vec2& position,
                                                              ButtonCallback callback) {
    // Takes away an earlier button first, so there is one at most. If the new one cannot be made,
    // none is left.
    hideBonusWheelGameSceneButton();
    BonusWheelGameSceneButton* button = BonusWheelGameSceneButton::create(position, std::move(callback));
    if (button == nullptr) {
        engine::log(engine::LogLevel::Error, kLogTag, "the game-scene wheel button cannot be made");
        return;
    }
    button->setName(kGameSceneButtonName);
    button->show(parent);
    getInstance()->m_gameSceneButton.reset(button);
}

void BonusGameWheelSpinHandler::hideBonusWheelGameSceneButton() {
    if (!hasInstance()) {
        return;
    }
    BonusGameWheelSpinHandler* handler = getInstance();
    BonusWheelGameSceneButton* button = handler->m_gameSceneButton.get();
    // Forgotten before it is hidden, so code that runs during hide no longer finds it through
    // getGameSceneButtonLayer.
    handler->m_gameSceneButton.reset(nullptr);
    if (button != nullptr) {
        button->hide();
    }
}

// Null without a handler or without a button; the adjust and discard methods below rely on this
// and then do nothing.
BonusWheelGameSceneButton* BonusGameWheelSpinHandler::getGameSceneButtonLayer() {
    return hasInstance() ? getInstance()->m_gameSceneButton.get() : nullptr;
}

// Gives the part of the button that takes the touch, not the layer around it.
engine::Node* BonusGameWheelSpinHandler::getGameSceneButton() {
    BonusWheelGameSceneButton* button = getGameSceneButtonLayer();
    return button != nullptr ? button->getTouchButton() : nullptr;
}

// Moves the button that is shown now. The offset is not kept here, so a button made later has to
// be adjusted again.
void BonusGameWheelSpinHandler::adjustForBannerView(const engine::Vec2& offset) {
    if (BonusWheelGameSceneButton* button = getGameSceneButtonLayer()) {
        button->adjustForBannerView(offset);
    }
}

void BonusGameWheelSpinHandler::discardBannerViewAdjustment() {
    if (BonusWheelGameSceneButton* button = getGameSceneButtonLayer()) {
        button->discardBannerViewAdjustment();
    }
}

// Kept apart from the banner's adjustment, so each of the two can be discarded without the other.
void BonusGameWheelSpinHandler::adjustForMeterView(const engine::Vec2& offset) {
    if (BonusWheelGameSceneButton* button = getGameSceneButtonLayer()) {
        button->adjustForMeterView(offset, false);
    }
}

void BonusGameWheelSpinHandler::discardMeterViewAdjustment() {
    if (BonusWheelGameSceneButton* button = getGameSceneButtonLayer()) {
        button->discardMeterViewAdjustment(false);
    }
}
