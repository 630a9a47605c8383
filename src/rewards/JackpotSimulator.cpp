/*
 * Loads one jackpot file and plays out single jackpot cycles without a clock or timers. The
 * constructor reads the text and passes it through the same parser as the live jackpots, leaving
 * either a filled model or an error message. Each simulated cycle then takes one random draw and
 * walks the minutes until the cumulative chance of a win reaches it. Only the state of the draws
 * changes between calls, so results depend on how many were made since seeding.
 */
#include "rewards/JackpotSimulator.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "rewards/JackpotModel.h"
#include "rewards/JackpotParser.h"

bool JackpotSimulator::parseJackpotText(const std::string& text, const std::shared_ptr<JackpotModel>& model, int gameId,
                                        std::string& error) {
    rapidjson::Document document;
    engine::parseJson(document, text);
    return JackpotParser::parseAndMakeJackpotModel(document, model, gameId, error);
}

JackpotSimulator::JackpotSimulator(const std::string& jackpotJson) : m_jackpotModel(std::make_shared<JackpotModel>()) {
    std::ifstream in(jackpotJson, std::ios::binary);
    if (!in) {
        m_error = "Jackpot file not found";
    } else {
        std::stringstream content;
        content << in.rdbuf();
        parseJackpotText(content.str(), m_jackpotModel, 0, m_error);
    }
    // The parser leaves the message alone on success, so an empty one means the file was accepted;
    // isValid() relies on this.
    if (!m_error.empty()) {
        engine::log(engine::LogLevel::Error, "jackpot", "%s: %s", jackpotJson.c_str(), m_error.c_str());
    }
}

int64_t JackpotSimulator::simulateJackpot() const {
    const JackpotModel& model = *m_jackpotModel;
    // The climb per minute is rounded to float before the additions in double, so removing the
    // inner cast can change the won amounts.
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
    // With 1000 to 2000 over 10 minutes, p = 0.5 and a draw of 0.6, the chance is 0.5 after the
    // first minute and 0.75 after the second. The walk stops there with previous 1100 and current
    // 1200, and the answer is their middle, 1150. If no minute reaches the draw, the answer is the
    // middle of the last minute, 1950.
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
