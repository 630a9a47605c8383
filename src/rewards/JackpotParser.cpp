/*
 * Turns a parsed jackpot document into a JackpotModel, one member at a time. The integer amounts
 * go through readInt64, which sorts a member into missing, fractional or whole, so that each
 * caller decides which of these it accepts. A value reaches the model only after its own check has
 * passed, and the first failed check leaves through Refusal with its message. A model is therefore
 * complete only when the answer is true.
 */
#include "rewards/JackpotParser.h"

#include <cstdint>

#include "rewards/JackpotModel.h"

namespace {

enum class Number { Missing, Fraction, Whole };

// A member holding a 64-bit integer; a number written with a fraction is told apart, since the
// coin amounts refuse it while the minimum bet is cut toward zero.
Number readInt64(const rapidjson::Value& object, const char* name, int64_t& out) {
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd() || !member->value.IsNumber()) {
        return Number::Missing;
    }
    // The way the number is written decides, not its value: 5000 is Whole, while 5000.0 is held as
    // a double and comes out as a Fraction.
    if (member->value.IsInt64()) {
        out = member->value.GetInt64();
        return Number::Whole;
    }
    // An integer too large for int64_t also arrives here and is turned away by the range test. The
    // test is negated so that a NaN, which fails both comparisons, is turned away as well. Within
    // the range the cast drops the fraction: 2.7 gives 2 and -2.7 gives -2.
    const double value = member->value.GetDouble();
    // Beyond the 64-bit range a cast is undefined: such a value is no amount at all.
    if (!(value > -9.2e18 && value < 9.2e18)) {
        return Number::Missing;
    }
    out = static_cast<int64_t>(value);
    return Number::Fraction;
}

// Stores the message and answers false in one expression, so a check can return straight from the
// parser. It holds a reference to the caller's string, which must outlive it.
struct Refusal {
    std::string& error;
    bool operator()(const char* message) const {
        error = message;
        return false;
    }
};

}  // namespace

bool JackpotParser::parseAndMakeJackpotModel(const rapidjson::Document& json, const std::shared_ptr<JackpotModel>& model,
                                             int gameId, std::string& error) {
    const Refusal refuse{error};
    JackpotModel& out = *model;
    out.gameId = gameId;
    if (!json.IsObject()) {
        return refuse("Jackpot file is not a JSON object");
    }
    int64_t minValue = 0;
    switch (readInt64(json, "min_jackpot_value", minValue)) {
        case Number::Missing:
            return refuse("minJackpot should be a number.");
        case Number::Fraction:
            return refuse("minJackpot should be a whole number.");
        case Number::Whole:
            break;
    }
    if (minValue <= 0) {
        return refuse("minJackpot should have positive value.");
    }
    out.minJackpotValue = minValue;
    int64_t maxValue = 0;
    switch (readInt64(json, "max_jackpot_value", maxValue)) {
        case Number::Missing:
            return refuse("maxJackpot should be a number.");
        case Number::Fraction:
            return refuse("maxJackpot should be a whole number.");
        case Number::Whole:
            break;
    }
    if (maxValue <= 0) {
        return refuse("maxJackpot should have positive value.");
    }
    // Equal values are refused too, so an accepted jackpot has a real distance to climb.
    if (maxValue <= minValue) {
        return refuse("Max jackpot value should be greater than min value");
    }
    out.maxJackpotValue = maxValue;
    const auto minutes = json.FindMember("jackpot_timeup_minutes");
    // IsInt refuses fractions and anything beyond 32 bits. Zero must not pass, because the
    // simulator divides the climb by these minutes.
    if (minutes == json.MemberEnd() || !minutes->value.IsInt() || minutes->value.GetInt() <= 0) {
        return refuse("Jackpot time up should be greater than 0");
    }
    out.timeUpMinutes = minutes->value.GetInt();
    const auto probability = json.FindMember("fake_player_win_probability");
    if (probability == json.MemberEnd() || !probability->value.IsNumber()) {
        return refuse("fakePlayerProbability should be a number");
    }
    const double chance = probability->value.GetDouble();
    // Both ends are allowed: with 0 other players never win by chance, with 1 they win in the
    // first minute.
    if (!(chance >= 0.0 && chance <= 1.0)) {
        return refuse("Fake player probability should be between 0-1");
    }
    out.fakePlayerWinProbability = static_cast<float>(chance);
    const auto criteria = json.FindMember("eligibility_criteria");
    if (criteria == json.MemberEnd() || !criteria->value.IsObject()) {
        return refuse("eligibility_criteria should be an object");
    }
    const auto bet = criteria->value.FindMember("bet");
    if (bet == criteria->value.MemberEnd() || !bet->value.IsString()) {
        return refuse("bet should be a text");
    }
    // Only the exact text "min" selects the minimum bet. With any other text the highest bet is
    // required and min_bet is not even looked at.
    if (std::string(bet->value.GetString(), bet->value.GetStringLength()) != "min") {
        out.eligibility = eJackpotEligibility::MAX_BET;
        out.minBet = 0;
        return true;
    }
    int64_t minBet = 0;
    // A fraction is accepted here, unlike in the jackpot amounts: 250.9 becomes a minimum bet of
    // 250.
    if (readInt64(criteria->value, "min_bet", minBet) == Number::Missing) {
        // Without it every bet would qualify; refuse rather than guess.
        return refuse("min_bet should be a number");
    }
    out.eligibility = eJackpotEligibility::MIN_BET;
    out.minBet = minBet;
    return true;
}
