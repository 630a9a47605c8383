/*
 * Fixture and recorders for tests of the special-offer handler, built on the general store
 * fixture. The recorders turn dispatched events, listener results and custom analytics events into
 * short text lines, so a test compares lists of strings in order. The fixture points the analytics
 * handler at its own recorder and can restart the offer handler; its constructor does not start
 * that handler.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../support/SpecialOfferTables.h"
#include "StoreTestSupport.h"
#include "engine/events/Event.h"
#include "store/ISpecialOfferListener.h"
#include "store/SpecialOfferHandler.h"
#include "store/sOfferEventData.h"
#include "store/sOfferResponseData.h"

namespace offertest {

// The offer events as the game hears them: "OFFER_START 2 1800 3" (event, type, seconds left,
// multiplier), in dispatch order, while it lives.
class HeardOfferEvents {
public:
    HeardOfferEvents() {
        for (const char* name : {SpecialOfferHandler::kOfferStartEvent, SpecialOfferHandler::kOfferTimerTickEvent,
                                 SpecialOfferHandler::kOfferEndEvent}) {
            // The callback keeps this, so the recorder must stay at one address while registered;
            // the returned pointer is kept for removal in the destructor.
            m_listeners.push_back(dispatcher()->addCustomEventListener(name, [this, name](engine::CustomEvent* event) {
                const auto* data = static_cast<const sOfferEventData*>(event->getUserData());
                lines.push_back(std::string(name) + " " + std::to_string(static_cast<int>(data->type)) + " " +
                                std::to_string(data->secondsLeft) + " " + std::to_string(data->multiplier));
            }));
        }
    }
    ~HeardOfferEvents() {
        for (engine::EventListener* listener : m_listeners) {
            dispatcher()->removeEventListener(listener);
        }
    }
    // Hands over the lines so far and leaves the list empty, so successive calls split the events
    // into steps.
    std::vector<std::string> take() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;

private:
    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    std::vector<engine::EventListener*> m_listeners;
};

// What the offer listeners were told: "ACTIVATED offerWin", "NOT_FOUND -".
class RecordingOfferListener : public ISpecialOfferListener {
public:
    void onSpecialOfferResult(const sOfferResponseData& result) override {
        // Indexed by the numeric value of the response code, so the order has to follow the enum,
        // and a new code needs a name here as well.
        static const char* const kCodes[] = {"ACTIVATED",      "NOT_ENOUGH_GEMS", "FINISHED",  "CANCELLED",
                                             "DISABLED",       "ALREADY_ACTIVE",  "NOT_FOUND", "VIDEO_FAILED",
                                             "LIMIT_REACHED",  "ALREADY_SHOWN"};
        heard.push_back(std::string(kCodes[static_cast<int>(result.m_responseCode)]) + " " +
                        (result.m_offerData != nullptr ? result.m_offerData->m_objectId : "-"));
    }
    std::vector<std::string> heard;
};

// The custom analytics events as the app-event forwarder hears them: "name=value".
class RecordingCustomEvents : public storetest::RecordingAppEvents {
public:
    // Replaces the two-string overload alone; the map overload keeps its empty body from the base,
    // so those events leave no line.
    void postCustomEvent(const std::string& name, const std::string& value) override {
        events.push_back(name + "=" + value);
    }
    // Hides the base's events, which goes on collecting the business events.
    std::vector<std::string> events;
};

// A wallet whose player may be a paying one.
class PlayerWallet : public storetest::StoredWallet {
public:
    bool isPayingUser() const override { return paying; }
    bool paying = false;
};

// The special offers on the shipped resources with the recording Java part; no backend.
class SpecialOfferTest : public storetest::StoreTest {
protected:
    SpecialOfferTest() {
        engine::FileUtils::getInstance()->addSearchPath(SpecialOfferHandler::kResourcesFolder);
        // Takes the place of appEvents, which the base constructor has already set as the
        // forwarder.
        AnalyticsHandler::getInstance()->setAppEventForwarder(&customs);
    }
    ~SpecialOfferTest() override {
        SpecialOfferHandler::unregisterListener(&listener);
        // customs is destroyed before the base destructor runs, so the forwarder goes back to the
        // base's recorder, which still exists while the singletons are torn down.
        AnalyticsHandler::getInstance()->setAppEventForwarder(&appEvents);
    }

    static SpecialOfferHandler* handler() { return SpecialOfferHandler::getInstance(); }
    static const SpecialOfferDataModel& offer(const std::string& objectId) {
        return handler()->getOffers().at(objectId);
    }
    static std::string stateFile(const std::string& objectId) {
        return engine::FileUtils::getInstance()->readText(SpecialOfferModelDumper::stateFilePath(objectId));
    }
    static std::string cachePath(const std::string& table) {
        return engine::FileUtils::getInstance()->getWritablePath() + SpecialOfferModelDumper::kFolder + "/" + table +
               ".plist";
    }
    // The app stopped and started again over the same files.
    void restart() {
        SpecialOfferHandler::unregisterListener(&listener);
        SpecialOfferHandler::destroyInstance();
        // The same wallet object is passed on, so the balance and the paying flag carry over the
        // restart.
        SpecialOfferHandler::initialize(wallet);
        SpecialOfferHandler::registerListener(&listener);
    }
    std::vector<std::string> crashLines() const {
        std::vector<std::string> lines;
        for (const auto& message : javaPart->messagesNamed("_postCrashlyticsCustomLog")) {
            lines.push_back(message.params.asValueMap().at("message").asString());
        }
        return lines;
    }
    std::vector<std::string> customEvents() const { return customs.events; }

    // Hides StoreTest's wallet of the same name: restart() gives the offer handler this one, while
    // startStore() gives the shop the base's plain StoredWallet. Both use the same static keys in
    // the key-value store, so gems credited through one show up in the other, but their
    // isPayingUser answers can differ.
    std::shared_ptr<PlayerWallet> wallet = std::make_shared<PlayerWallet>();
    RecordingOfferListener listener;
    RecordingCustomEvents customs;
};

}  // namespace offertest
