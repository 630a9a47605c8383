#include "rewards/JackpotSystemHandler.h"

#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/KeyValueStore.h"
#include "rewards/JackpotModel.h"

namespace {
}  // namespace

JackpotSystemHandler* JackpotSystemHandler::getInstance() {
    if (!hasInstance()) {
        createInstance()->init();
    }
    return existingInstance();
}

bool JackpotSystemHandler::init() {
    m_isConnected = true;
    return true;
}

void JackpotSystemHandler::initialize(std::map<int, std::string> jackpotFiles) {
    getInstance()->m_jackpotFiles = std::move(jackpotFiles);
}

bool JackpotSystemHandler::getConnectionState() { return getInstance()->m_isConnected; }

bool JackpotSystemHandler::isJackpotConfigured(int gameId) {
    const auto& jackpots = getInstance()->m_jackpots;
    return jackpots.find(gameId) != jackpots.end();
}

const JackpotSystemHandler::Jackpot& JackpotSystemHandler::jackpot(int gameId) const {
    auto found = m_jackpots.find(gameId);
    GAME_ASSERT(found != m_jackpots.end(), "Jackpot is not configured for the game");
    return found->second;
}

int64_t JackpotSystemHandler::getCurrentJackpotValue(int gameId) { return getInstance()->jackpot(gameId).currentValue; }

std::shared_ptr<JackpotModel> JackpotSystemHandler::getJackpotModel(int gameId) {
    return getInstance()->jackpot(gameId).model;
}

int64_t JackpotSystemHandler::getMinJackpotValue(int gameId) {
    return getInstance()->jackpot(gameId).model->minJackpotValue;
}

int64_t JackpotSystemHandler::getMaxJackpotValue(int gameId) {
    return getInstance()->jackpot(gameId).model->maxJackpotValue;
}

void JackpotSystemHandler::restartJackpot(int gameId) {
    JackpotSystemHandler* instance = getInstance();
    auto found = instance->m_jackpots.find(gameId);
    GAME_ASSERT(found != instance->m_jackpots.end(), "Jackpot is not configured for the game");
    found->second.currentValue = found->second.model->minJackpotValue;
}

void JackpotSystemHandler::registerJackpot(const std::shared_ptr<JackpotModel>& model, int64_t currentValue) {
    GAME_ASSERT(model != nullptr, "Jackpot model should not be null");
    GAME_ASSERT(model->minJackpotValue <= currentValue && currentValue <= model->maxJackpotValue,
                "Jackpot value should lie between the minimum and the maximum");
    getInstance()->m_jackpots[model->gameId] = Jackpot{model, currentValue};
}

void JackpotSystemHandler::setConnectionState(bool isConnected) { getInstance()->m_isConnected = isConnected; }

void JackpotSystemHandler::reinnitializeJackpots(const std::map<int, std::string>& jackpotFiles) {
    getInstance()->m_jackpotFiles = jackpotFiles;
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kJackpotDataResetEvent, nullptr);
}

void JackpotSystemHandler::onEnterBackground() {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setDouble(kLastCheckTimeKey, CommonModuleUtils::getCurrentTimeInSeconds());
    store->flush();
}

void JackpotSystemHandler::onEnterForeground() {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kJackpotDataResetEvent, nullptr);
}
