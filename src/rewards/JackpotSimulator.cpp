#include "rewards/JackpotSimulator.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "rewards/JackpotModel.h"

namespace {

// A number member as a 64-bit integer, truncated toward zero when written with a fraction.
bool readInt64(const rapidjson::Value& object, const char* name, int64_t& out) {
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsNumber()) {
        return false;
    }
    out = member->value.IsInt64() ? member->value.GetInt64() : static_cast<int64_t>(member->value.GetDouble());
    return true;
}

}  // namespace

bool JackpotSimulator::parseJackpotText(const std::string& text, JackpotModel& model, int gameId,
                                        std::string& error) {
    model.gameId = gameId;
    rapidjson::Document document;
    engine::parseJson(document, text);
    if (document.HasParseError() || !document.IsObject()) {
        error = "Jackpot file is not a JSON object";
        return false;
    }
    int64_t minValue = 0;
    if (!readInt64(document, "min_jackpot_value", minValue)) {
        error = "minJackpot should be a number.";
        return false;
    }
    if (minValue <= 0) {
        error = "minJackpot should have positive value.";
        return false;
    }
    model.minJackpotValue = minValue;
    int64_t maxValue = 0;
    if (!readInt64(document, "max_jackpot_value", maxValue)) {
        error = "maxJackpot should be a number.";
        return false;
    }
    if (maxValue <= 0) {
        error = "maxJackpot should have positive value.";
        return false;
    }
    if (maxValue <= minValue) {
        error = "Max jackpot value should be greater than min value";
        return false;
    }
    model.maxJackpotValue = maxValue;
    const auto minutes = document.FindMember("jackpot_timeup_minutes");
    if (minutes == document.MemberEnd() || !minutes->value.IsInt() || minutes->value.GetInt() <= 0) {
        error = "Jackpot time up should be greater than 0";
        return false;
    }
    model.timeUpMinutes = minutes->value.GetInt();
    const auto probability = document.FindMember("fake_player_win_probability");
    if (probability == document.MemberEnd() || !probability->value.IsNumber()) {
        error = "fakePlayerProbability should be a number";
        return false;
    }
    const double chance = probability->value.GetDouble();
    if (!(chance >= 0.0 && chance <= 1.0)) {
        error = "Fake player probability should be between 0-1";
        return false;
    }
    model.fakePlayerWinProbability = static_cast<float>(chance);
    model.eligibility = eJackpotEligibility::MAX_BET;
    model.minBet = 0;
    const auto criteria = document.FindMember("eligibility_criteria");
    if (criteria != document.MemberEnd() && criteria->value.IsObject()) {
        const auto bet = criteria->value.FindMember("bet");
        if (bet != criteria->value.MemberEnd() && bet->value.IsString() && std::string(bet->value.GetString()) == "min") {
            int64_t minBet = 0;
            if (!readInt64(criteria->value, "min_bet", minBet)) {
                // Without it every bet would qualify; refuse rather than guess.
                error = "min_bet should be a number";
                return false;
            }
            model.eligibility = eJackpotEligibility::MIN_BET;
            model.minBet = minBet;
        }
    }
    return true;
}

JackpotSimulator::JackpotSimulator(const std::string& jackpotJson) : m_jackpotModel(std::make_shared<JackpotModel>()) {
    std::ifstream in(jackpotJson, std::ios::binary);
    if (!in) {
        m_error = "Jackpot file not found";
    } else {
        std::stringstream content;
        content << in.rdbuf();
        parseJackpotText(content.str(), *m_jackpotModel, 0, m_error);
    }
    if (!m_error.empty()) {
        engine::log(engine::LogLevel::Error, "jackpot", "%s: %s", jackpotJson.c_str(), m_error.c_str());
    }
}

int64_t JackpotSimulator::simulateJackpot() const {
    const JackpotModel& model = *m_jackpotModel;
    const double step = static_cast<double>(static_cast<float>(
        static_cast<double>(model.maxJackpotValue - model.minJackpotValue) / static_cast<double>(model.timeUpMinutes)));
    const float draw = static_cast<float>(m_draws.next()) * static_cast<float>(std::ldexp(1.0, -31));
    // The chance that another player has won by the end of minute i is 1 - (1 - p)^(i + 1): the
    // chance that not every one of those minutes missed. The running product keeps it exact
    // without a power per minute.
    const double missPerMinute = 1.0 - static_cast<double>(model.fakePlayerWinProbability);
    double allMissed = 1.0;
    double current = static_cast<double>(model.minJackpotValue);
    double previous = current;
    for (int minute = 0; minute < model.timeUpMinutes; ++minute) {
        previous = current;
        current += step;
        allMissed *= missPerMinute;
        if (static_cast<double>(draw) <= 1.0 - allMissed) {
            break;
        }
    }
    return static_cast<int64_t>(previous + (current - previous) * 0.5);
}

int64_t JackpotSimulator::getMinJackpotValue() const { return m_jackpotModel->minJackpotValue; }

int64_t JackpotSimulator::getMaxJackpotValue() const { return m_jackpotModel->maxJackpotValue; }
