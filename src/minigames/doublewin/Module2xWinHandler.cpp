/*
 * Runs the double-win offer, from choosing its form to reporting a signed change of the amount.
 * open stores the amount, callback and parent, and show2xWinGame picks a mode from three options
 * and whether a video is ready. The prompt, the gamble and the ads service answer later through
 * onPromptClosed, BRGameCallback, onAdClosed and onAdFailed, and finish hands m_result to the
 * caller. One shared handler serves successive offers, so m_offerMode and m_isWatchingVideo tell a
 * late answer which step it belongs to.
 */
#include "minigames/doublewin/Module2xWinHandler.h"

#include <utility>

#include "ads/AdsHandler.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/NormalPopup.h"
#include "commonui/PopupFactory.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "minigames/blackred/BRGame.h"
#include "minigames/blackred/BRGameHandler.h"
#include "minigames/doublewin/DoubleWinPopup.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/config/ParseHandler.h"

namespace {

constexpr const char* kLogTag = "Module2xWinHandler";

// Matches the name loadLocalParseConfiguration builds from kClassName, so the next start finds the
// cached table.
std::string tableFileName() { return std::string(Module2xWinHandler::kClassName) + ".plist"; }

void logLine(const std::string& line) { AnalyticsHandler::postCrashlyticsCustomLog(line); }

// A missing member, or one that is no boolean, reads as off.
bool flagOf(const engine::ValueMap& entry, const char* key) {
    const auto found = entry.find(key);
    return found != entry.end() && found->second.getType() == engine::Value::Type::Boolean && found->second.asBool();
}

AdsHandler& ads() { return *AdsHandler::getInstance(); }

}  // namespace

Module2xWinHandler::~Module2xWinHandler() {
    // Asks first whether the service exists, so teardown does not call on one that has already
    // gone.
    if (AdsHandler::hasInstance()) {
        AdsHandler::getInstance()->unregisterListener(this);
    }
}

// --- Configuration --------------------------------------------------------------------------

void Module2xWinHandler::initialize() { createInstance()->getConfigurationsFromParse(); }

void Module2xWinHandler::getConfigurationsFromParse() {
    // Read before the request, so the options are set without waiting for the server.
    loadLocalParseConfiguration(kClassName);
    ParseHandler::getParseClassData(kClassName, this, kRowLimit);
}

void Module2xWinHandler::loadLocalParseConfiguration(const std::string& name) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string cached = files->getWritablePath() + name + ".plist";
    // The cached copy wins over the bundled one unless it is absent or has no results list. A list
    // without a fitting row still counts as loaded and turns all three options off.
    if (files->fileExists(cached) && loadParseLocalConfiguration(cached)) {
        return;
    }
    loadParseLocalConfiguration(name + ".plist");
}

bool Module2xWinHandler::loadParseLocalConfiguration(const std::string& path) {
    const engine::ValueMap document = engine::FileUtils::getInstance()->readValueMap(path);
    const auto results = document.find(ParseHandler::kResultsKey);
    if (results == document.end() || !results->second.isVector()) {
        return false;
    }
    // The last "all" entry counts unless a platform of ours comes first; that one ends the walk.
    const engine::ValueMap* chosen = nullptr;
    // Rows "ios", "all", "Android", "all" choose the Android row: "ios" fits no name, and the walk
    // stops before the second "all".
    for (const engine::Value& entry : results->second.asValueVector()) {
        if (!entry.isMap()) {
            continue;
        }
        const engine::ValueMap& fields = entry.asValueMap();
        const auto platform = fields.find(kPlatformField);
        if (platform == fields.end() || platform->second.getType() != engine::Value::Type::String) {
            continue;
        }
        const std::string name = CommonModuleUtils::toLower(platform->second.asString());
        if (name == "all") {
            // Points into document, which lives until the options have been read.
            chosen = &fields;
        } else if (name == "amazon" || name == "android") {
            chosen = &fields;
            break;
        }
    }
    const engine::ValueMap none;
    const engine::ValueMap& entry = chosen != nullptr ? *chosen : none;
    m_option1 = flagOf(entry, kOption1Field);
    m_option2 = flagOf(entry, kOption2Field);
    m_option3 = flagOf(entry, kOption3Field);
    return true;
}

bool Module2xWinHandler::writeParseDataToDocument(const std::string& fileName, const engine::ValueMap& data) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Atomic: a failed write leaves the earlier copy.
    const bool written = files->writeValueMap(data, files->getWritablePath() + fileName);
    if (!written) {
        engine::log(engine::LogLevel::Error, kLogTag, "could not write %s", fileName.c_str());
    }
    return written;
}

void Module2xWinHandler::parseDataRetrievedSuccess(const std::string& /*name*/, const engine::Value& data) {
    // Only cached: the options read at start-up stay for this run. The cache has one fixed name.
    if (data.isMap()) {
        writeParseDataToDocument(tableFileName(), data.asValueMap());
    }
}

void Module2xWinHandler::parseDataRetrievedFailed(const std::string& /*error*/) {}

// --- The offer --------------------------------------------------------------------------------

void Module2xWinHandler::show2xWin(engine::Node* parent, int64_t amount, const ResultCallback& callback,
                                   int levelIndex) {
    // An installed presenter replaces the whole flow, and the handler is not even created. Calling
    // a copy lets the presenter install another one while it runs.
    if (const Presenter shown = presenter()) {
        shown(parent, amount, callback, levelIndex);
        return;
    }
    createInstance()->open(parent, amount, callback, levelIndex);
}

void Module2xWinHandler::setPresenter(Presenter presenter) { Module2xWinHandler::presenter() = std::move(presenter); }

Module2xWinHandler::Presenter& Module2xWinHandler::presenter() {
    // Built on first use, so a presenter can be installed whatever the order of static
    // initialisation.
    static Presenter installed;
    return installed;
}

void Module2xWinHandler::open(engine::Node* parent, int64_t amount, const ResultCallback& callback, int levelIndex) {
    // Whatever an earlier offer left open goes; its caller was answered or has gone.
    if (m_isWatchingVideo) {
        // With the listener gone and the flag cleared, a late answer about the old video cannot
        // end the new offer.
        ads().unregisterListener(this);
        m_isWatchingVideo = false;
    }
    closeGamble();
    // Done before the mode is known, since both the gamble and the doubling animation come from
    // BRGameHandler.
    BRGameHandler::addSearchPath(levelIndex);
    m_amount = amount;
    // An offer that is declined or cannot be shown reports this 0, meaning no change.
    m_result = 0;
    m_callback = callback;
    m_parent = parent;
    show2xWinGame();
}

void Module2xWinHandler::show2xWinGame() {
    // Option 1 goes before option 2, and both need a video that is ready. With options 1 and 3 on
    // but no video, the gamble opens in fallback mode, and a loss checks for a video again.
    if ((m_option1 || m_option2) && ads().isVideoAdFill()) {
        m_offerMode = m_option1 ? kDoubleByVideo : kGambleByVideo;
        const std::string text =
            LocalizationHandler::getLocalizedValue(m_offerMode == kDoubleByVideo ? kOption1Prompt : kOption2Prompt, 0);
        // Looks the handler up when the answer comes instead of capturing this, so an answer after
        // the handler has gone does nothing.
        auto answer = [](bool accepted) {
            if (Module2xWinHandler* handler = getInstance()) {
                handler->onPromptClosed(accepted);
            }
        };
        DoubleWinPopup* popup = m_parent ? DoubleWinPopup::create(text, answer) : nullptr;
        if (popup == nullptr) {
            logLine("Module2xWinHandler::show2xWinGame: the offer could not be shown");
            finish();
            return;
        }
        m_parent->addChild(popup);
        popup->show();
    } else if (m_option3) {
        m_offerMode = kSecondChance;
        openGamble(true);
    } else {
        m_offerMode = kPlainGamble;
        openGamble(false);
    }
}

void Module2xWinHandler::onPromptClosed(bool accepted) {
    if (!accepted) {
        onCloseButtonPressed();
    } else if (ads().isVideoAdFill()) {
        showVideo();
    } else {
        openGamble(false);  // the video went: the plain gamble, and no second chance after it
    }
}

void Module2xWinHandler::showVideo() {
    // The flag and the listener are in place before the ad is asked for, so an answer given during
    // that call is not lost.
    m_isWatchingVideo = true;
    ads().registerListener(this);
    ads().showVideoAd();
}

void Module2xWinHandler::openGamble(bool fallback) {
    auto report = [](int64_t change) {
        if (Module2xWinHandler* handler = getInstance()) {
            handler->BRGameCallback(change);
        }
    };
    BRGame* game =
        m_parent ? BRGameHandler::showBlackRedBonusGame(m_parent.get(), m_amount, fallback, report) : nullptr;
    if (game == nullptr) {
        logLine("Module2xWinHandler::openGamble: the gamble could not be shown");
        // The caller is still answered, with the 0 set in open.
        finish();
        return;
    }
    // Held so that a lost game stays available through the try-again prompt and the video, for
    // continueGame.
    m_openGamble = game;
}

void Module2xWinHandler::onAdStarted(unsigned /*adType*/) {}

void Module2xWinHandler::onAdClosed(unsigned /*adType*/, bool giveReward) {
    ads().unregisterListener(this);
    // An answer for a video this offer is not waiting for is dropped.
    if (!m_isWatchingVideo) {
        return;
    }
    m_isWatchingVideo = false;
    if (giveReward) {
        adFinishedCallback();
    } else {
        // No reward ends the offer with the result so far: 0 after a first video, or the loss when
        // the video was for a second chance.
        onCloseButtonPressed();
    }
}

void Module2xWinHandler::onAdFailed(unsigned /*adType*/, unsigned /*failSubevent*/) {
    ads().unregisterListener(this);
    if (!m_isWatchingVideo) {
        return;
    }
    m_isWatchingVideo = false;
    // The ads service runs this once, also when it can show no popup.
    ads().showAdsFailPopUp([] {
        if (Module2xWinHandler* handler = getInstance()) {
            handler->onCloseButtonPressed();
        }
    });
}

void Module2xWinHandler::adFinishedCallback() {
    if (m_option1 && m_offerMode == kDoubleByVideo) {
        // The result is the change, not the new total: doubling 500 reports 500, not 1000.
        m_result = m_amount;
        BRGameHandler::showXAnimation(2, m_parent.get());
        logLine("Module2xWinHandler::adFinishedCallback");
        finish();
    } else if (m_option2 && m_offerMode == kGambleByVideo) {
        openGamble(m_option3);
    } else if (m_option3 && m_offerMode == kSecondChance && m_openGamble) {
        // The reward wipes out the loss, and the plain mode makes the next loss final, because
        // BRGameCallback offers no second chance in it. Both are set before the game goes on and
        // can report again.
        m_result = 0;
        m_offerMode = kPlainGamble;
        m_openGamble->continueGame();
    } else {
        onCloseButtonPressed();  // nothing left to play: the offer ends with what it has
    }
}

void Module2xWinHandler::BRGameCallback(int64_t change) {
    // Stored before the second chance is decided, so a declined prompt or a failed video still
    // reports the loss.
    m_result = change;
    // Only a gamble in fallback mode waits for a second chance; any other loss is final.
    const bool secondChance = change < 0 && (m_offerMode == kGambleByVideo || m_offerMode == kSecondChance) &&
                              m_option3 && m_openGamble && m_openGamble->isFallback() && ads().isVideoAdFill();
    if (secondChance) {
        // Makes the coming reward continue the open game, where kGambleByVideo would have opened a
        // new one.
        m_offerMode = kSecondChance;
        showTryAgainPrompt();
        return;
    }
    if (m_openGamble) {
        m_openGamble->setFallback(false);
    }
    closeGamble();
    logLine(change < 0 ? "Module2xWinHandler::BRGameCallback::2" : "Module2xWinHandler::BRGameCallback::1");
    finish();
}

void Module2xWinHandler::showTryAgainPrompt() {
    NormalPopup* popup = PopupFactory::create2XWinTryAgainPopup(m_parent.get());
    if (popup == nullptr) {
        onCloseButtonPressed();
        return;
    }
    popup->m_pressedButtonCallback = [](NormalPopup::PressedButtonType pressed) {
        Module2xWinHandler* handler = getInstance();
        if (handler == nullptr) {
            return;
        }
        // The video is checked again because it may have gone while the prompt was up.
        if (pressed == NormalPopup::PressedButtonType::Positive && ads().isVideoAdFill()) {
            handler->showVideo();
        } else {
            handler->onCloseButtonPressed();
        }
    };
}

void Module2xWinHandler::onCloseButtonPressed() {
    closeGamble();
    logLine("Module2xWinHandler::onCloseButtonPressed");
    finish();
}

void Module2xWinHandler::closeGamble() {
    if (m_openGamble) {
        // Moved out first, so m_openGamble is already empty if the removal leads back here. The
        // local reference keeps the game alive until the removal is done, which matters when its
        // own report led to this call.
        engine::RefPtr<BRGame> gamble = std::move(m_openGamble);
        gamble->removeFromParent(true);
    }
}

void Module2xWinHandler::finish() {
    // The callback is taken out and the fields cleared before it runs, so it may open a new offer
    // without that offer's data being wiped afterwards. A second finish finds no callback and
    // reports nothing.
    ResultCallback callback = std::move(m_callback);
    m_callback = nullptr;
    m_parent = nullptr;
    if (callback) {
        callback(m_result);
    }
}
