/*
 * Keeps at most one external trigger request, as its text and as the trigger parsed from it.
 * addTriggerJson checks a text, parses it a second time and replaces both forms; getTriggerLevel
 * runs the check alone and stores nothing. To complete the trigger for a level, the stored text is
 * parsed again and handed to the level parser with the stored trigger. The request stays until
 * another text is accepted or clear() is called.
 */
#include "level/modes/ExternalTriggerManager.h"

#include "engine/base/Assert.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "level/data/ExternalTrigger.h"
#include "level/data/ExternalTriggerData.h"
#include "level/data/LevelData.h"
#include "level/parser/LevelParser.h"
#include "level/parser/SettingsRule.h"
#include "spin/random/RandomNumberGenerator.h"

namespace {

constexpr const char* kLogTag = "ExternalTrigger";
constexpr const char* kTextErrorMessage = "External trigger JSON file contains error.";
constexpr const char* kLevelIndexKey = "LevelIndex";

// Only called on texts that checkTriggerText accepted.
rapidjson::Document parseAcceptedText(const std::string& json) {
    rapidjson::Document document;
    // parseJson returns an error text, so an empty result means success.
    const bool parsed = engine::parseJson(document, json).empty();
    GAME_ASSERT(parsed, kTextErrorMessage);
    return document;
}

}  // namespace

ExternalTriggerManager::ExternalTriggerManager(const LevelParser& levelParser) : m_levelParser(levelParser) {}

ExternalTriggerManager::~ExternalTriggerManager() = default;

std::string ExternalTriggerManager::checkTriggerText(const std::string& json, rapidjson::Document& document,
                                                     int& levelIndex) const {
    // Set before the first early return, so a refused text leaves -1, which getTriggerLevel passes
    // on to its caller.
    levelIndex = -1;
    const std::string jsonError = engine::parseJson(document, json);
    if (!jsonError.empty()) {
        return std::string(kTextErrorMessage) + " " + jsonError;
    }
    // FindMember works only on objects, so a text such as [1] has to be turned away first.
    if (!document.IsObject()) {
        return std::string(kTextErrorMessage) + " The text is not an object";
    }
    auto index = document.FindMember(kLevelIndexKey);
    // IsInt comes before GetInt, which requires an integer value; 2.0, "2" and numbers beyond the
    // int range are refused here.
    if (index == document.MemberEnd() || !index->value.IsInt() || index->value.GetInt() < 0) {
        return std::string(kTextErrorMessage) + " LevelIndex should be a non-negative integer";
    }
    try {
        // Reading the free-spin count and the multiplier draws their values; a text that is
        // refused, or only asked for its level, must not move a seeded game's outcomes.
        const RandomSequenceKeeper keeper;
        const ScopedSettingsValidation validation;
        // The result is dropped, as only a violation matters here. Both guards end with this
        // block, also when it throws, so they no longer apply when addTriggerJson parses again.
        m_levelParser.parseExternalTrigger(document);
    } catch (const engine::ContractViolation& violation) {
        return violation.what();
    }
    levelIndex = index->value.GetInt();
    return "";
}

bool ExternalTriggerManager::addTriggerJson(const std::string& json) {
    rapidjson::Document document;
    int levelIndex = -1;
    const std::string refusal = checkTriggerText(json, document, levelIndex);
    if (!refusal.empty()) {
        engine::log(engine::LogLevel::Error, kLogTag, "external trigger refused, the earlier request stays: %s",
                    refusal.c_str());
        return false;
    }
    auto data = std::make_shared<ExternalTriggerData>();
    data->levelIndex = levelIndex;
    data->json = json;
    // Read again, outside the check, so that the stored trigger draws its values.
    auto trigger = std::make_shared<ExternalTrigger>(m_levelParser.parseExternalTrigger(document));
    // Both members are replaced only after the second parse has succeeded, so text and trigger
    // always come from the same request.
    m_externalTriggerData = std::move(data);
    m_externalTrigger = std::move(trigger);
    return true;
}

int ExternalTriggerManager::getTriggerLevel(const std::string& json) const {
    rapidjson::Document document;
    int levelIndex = -1;
    const std::string refusal = checkTriggerText(json, document, levelIndex);
    if (!refusal.empty()) {
        engine::log(engine::LogLevel::Warn, kLogTag, "external trigger names no level: %s", refusal.c_str());
    }
    return levelIndex;
}

bool ExternalTriggerManager::isValidExternalTrigger(
    const std::map<std::string, GameModePropertyContainer>& gameModeNameToGameModeProperties) const {
    GAME_ASSERT(m_externalTrigger != nullptr, "There is no external trigger to validate");
    // Only the target mode's name is looked up among the level's modes; the trigger's properties
    // play no part.
    return gameModeNameToGameModeProperties.count(m_externalTrigger->changeGameModeTo) != 0;
}

std::shared_ptr<ExternalTrigger> ExternalTriggerManager::getPendingTriggerWithDefaultGameModeProperties(
    const LevelData& levelData) const {
    GAME_ASSERT(m_externalTriggerData != nullptr && m_externalTrigger != nullptr,
                "There is no external trigger to complete");
    const rapidjson::Document document = parseAcceptedText(m_externalTriggerData->json);
    // The caller gets a new object and the request stays pending, so it can be completed again,
    // for another level too.
    return std::make_shared<ExternalTrigger>(
        m_levelParser.getExternalTriggerWithDefaultGameModeProperties(*m_externalTrigger, levelData, document));
}

const ExternalTriggerData& ExternalTriggerManager::getUnhandledTriggerData() const {
    GAME_ASSERT(hasUnhandledTriggerData(), "Trying to access a non-existent external trigger data");
    // The reference is to the current request; do not hold it past clear() or the next accepted
    // text.
    return *m_externalTriggerData;
}

const ExternalTrigger& ExternalTriggerManager::getUnhandledTrigger() const {
    GAME_ASSERT(hasUnhandledTriggerData(), "Trying to access a non-existent external trigger data");
    return *m_externalTrigger;
}

// Both are dropped together, because completing a trigger needs the text as well as the parsed
// form.
void ExternalTriggerManager::clear() {
    m_externalTriggerData.reset();
    m_externalTrigger.reset();
}
