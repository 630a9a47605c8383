#include "rewards/JackpotHandler.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "engine/app/Director.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/services/KeyValueStore.h"
#include "rewards/JackpotModel.h"
#include "rewards/JackpotSystemHandler.h"
#include "rewards/JackpotUtils.h"

namespace {

constexpr const char* kFakeWinTimer = "JackpotHandler::processFakePlayerWin";
constexpr const char* kNextTickTimer = "JackpotHandler::shouldScheduleForFakePlayerWin";

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

// Whole seconds toward zero; a stored time far off (a damaged store, a clock years away) ends
// at the int range instead of an undefined conversion.
int clampToInt(double seconds) {
    if (!(seconds > static_cast<double>(INT_MIN))) {
        return INT_MIN;
    }
    if (seconds >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    return static_cast<int>(seconds);
}

}  // namespace

JackpotHandler::JackpotHandler(JackpotSystemHandler* systemHandler, std::shared_ptr<JackpotModel> model)
    : m_systemHandler(systemHandler), m_jackpotModel(std::move(model)) {}

JackpotHandler::~JackpotHandler() {
    // After the engine's teardown there is no scheduler left to hold a timer of ours.
    if (engine::Director::hasInstance()) {
        scheduler()->unscheduleAllForTarget(this);
    }
}

static std::string startTimeKey(int gameId) {
    return CommonModuleUtils::getStdStringWithFormat("%s%d", JackpotHandler::kStartTimeKeyPrefix, gameId);
}

double JackpotHandler::getJackpotStartTime() const {
    const std::string text = engine::KeyValueStore::getInstance()->getString(startTimeKey(m_jackpotModel->gameId), "0");
    // The leading decimal integer; a text without one reads 0, which the catch-up restarts.
    return static_cast<double>(std::strtoll(text.c_str(), nullptr, 10));
}

void JackpotHandler::setJackpotStartTime(double seconds, bool flush) {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setString(startTimeKey(m_jackpotModel->gameId), std::to_string(seconds));
    if (flush) {
        store->flush();
    }
}

void JackpotHandler::resetJackpot(bool restartNow) {
    scheduler()->unschedule(kFakeWinTimer, this);
    m_isFakeWinScheduled = false;
    double start = JackpotUtils::getCurrentTimeInSeconds();
    if (!restartNow) {
        const int d = engine::Random::randomInt(0, INT_MAX);
        // In 64 bits: a long cycle's minutes times 60 may pass the int range.
        start -= static_cast<double>((static_cast<int64_t>(m_jackpotModel->timeUpMinutes) * (d % 2) * 60) / 100);
    }
    setJackpotStartTime(start, true);
    if (getJackpotRemainingTime() <= 60) {
        scheduler()->schedule([this](float dt) { shouldScheduleForFakePlayerWin(dt); }, this, 0.0f, 0, 0.0f, false,
                              kNextTickTimer);
    }
}

bool JackpotHandler::isJackpotValidForCurrentTime(int seconds) const { return getJackpotRemainingTime() > seconds; }

int JackpotHandler::getJackpotTimeSpent() const {
    return clampToInt(JackpotUtils::getCurrentTimeInSeconds() - getJackpotStartTime());
}

int JackpotHandler::getJackpotRemainingTime() const {
    return clampToInt(static_cast<double>(m_jackpotModel->timeUpMinutes) * 60.0 - getJackpotTimeSpent());
}

int64_t JackpotHandler::getCurrentJackpotValue() const {
    const JackpotModel& model = *m_jackpotModel;
    const int elapsed = getJackpotTimeSpent();
    const float rate = static_cast<float>(model.maxJackpotValue - model.minJackpotValue) /
                       static_cast<float>(static_cast<int64_t>(model.timeUpMinutes) * 60);
    const float raw = static_cast<float>(model.minJackpotValue) + rate * static_cast<float>(elapsed);
    // Clamped in float first: a clock far off would otherwise overflow the conversion.
    const float low = static_cast<float>(model.minJackpotValue);
    const float high = static_cast<float>(model.maxJackpotValue);
    if (!(raw > low)) {
        return model.minJackpotValue;
    }
    if (raw >= high) {
        return model.maxJackpotValue;
    }
    return std::clamp(static_cast<int64_t>(raw), model.minJackpotValue, model.maxJackpotValue);
}

bool JackpotHandler::shouldFakePlayerWin() const {
    return JackpotUtils::drawUnitFraction() <= m_jackpotModel->fakePlayerWinProbability;
}

void JackpotHandler::scheduleForFakePlayerWin(int delaySeconds) {
    m_isFakeWinScheduled = true;
    if (delaySeconds == -1) {
        const int remaining = getJackpotRemainingTime();
        const int bound = remaining > 58 ? 59 : remaining;
        // A cycle already over leaves no range to draw from: the win comes at the next tick.
        delaySeconds = bound < 0 ? 0 : engine::Random::randomInt(0, bound);
    }
    scheduler()->schedule([this](float dt) { processFakePlayerWin(dt); }, this, 0.0f, 0,
                          static_cast<float>(delaySeconds), false, kFakeWinTimer);
}

void JackpotHandler::shouldScheduleForFakePlayerWin(float) { scheduleForFakePlayerWin(-1); }

void JackpotHandler::processFakePlayerWin(float) {
    if (!m_isFakeWinScheduled) {
        return;
    }
    // A listener may reload the jackpots and drop this handler while the win is announced.
    const engine::RefPtr<JackpotHandler> keep(this);
    const int64_t amount = getCurrentJackpotValue();
    resetJackpot(true);
    m_systemHandler->_postFakePlayerWonNotification(m_jackpotModel->gameId, amount);
}
