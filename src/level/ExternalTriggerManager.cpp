/*
 * Holds at most one external trigger request, as its source text with the level index and as the
 * trigger parsed from it. A text first passes checkTriggerText, which reports problems as a
 * message; only then is it parsed and stored, replacing the earlier request. Once a level is
 * known, the stored text is parsed again and completed with that level's defaults. Validation and
 * completion need a stored request, so they belong between a successful addTriggerJson and clear.
 */
#include "level/ExternalTriggerManager.h"

#include "engine/base/Assert.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "level/ExternalTrigger.h"
#include "level/ExternalTriggerData.h"
#include "level/LevelData.h"
#include "level/LevelParser.h"

namespace {

constexpr const char* kLogTag = "ExternalTrigger";
constexpr const char* kTextErrorMessage = "External trigger JSON file contains error.";
constexpr const char* kLevelIndexKey = "LevelIndex";

// Only called on texts that checkTriggerText accepted.
rapidjson::Document parseAcceptedText(const std::string& json) {
    rapidjson::Document document;
    document.Parse(json.c_str(), json.size());
    GAME_ASSERT(!document.HasParseError(), kTextErrorMessage);
    return document;
}

}  // namespace

ExternalTriggerManager::ExternalTriggerManager(const LevelParser& levelParser) : m_levelParser(levelParser) {}

ExternalTriggerManager::~ExternalTriggerManager() = default;

// Returns an empty string when the text is accepted, else the reason for refusal. levelIndex
// receives the real index only on acceptance and is -1 after any refusal.
std::string ExternalTriggerManager::checkTriggerText(const std::string& json, int& levelIndex) const {
    levelIndex = -1;
    rapidjson::Document document;
    document.Parse(json.c_str(), json.size());
    if (document.HasParseError()) {
        return std::string(kTextErrorMessage) + " " + rapidjson::GetParseError_En(document.GetParseError()) +
               " (offset " + std::to_string(document.GetErrorOffset()) + ")";
    }
    if (!document.IsObject()) {
        return std::string(kTextErrorMessage) + " The text is not an object";
    }
    // The type test comes before GetInt, which RapidJSON allows only on an integer. 0 passes,
    // while -1, 2.0 and "5" are refused.
    auto index = document.FindMember(kLevelIndexKey);
    if (index == document.MemberEnd() || !index->value.IsInt() || index->value.GetInt() < 0) {
        return std::string(kTextErrorMessage) + " LevelIndex should be a non-negative integer";
    }
    std::string ruleBreak = m_levelParser.findExternalTriggerRuleBreak(document);
    if (!ruleBreak.empty()) {
        return ruleBreak;
    }
    levelIndex = index->value.GetInt();
    return "";
}

bool ExternalTriggerManager::addTriggerJson(const std::string& json) {
    int levelIndex = -1;
    const std::string refusal = checkTriggerText(json, levelIndex);
    if (!refusal.empty()) {
        engine::log(engine::LogLevel::Error, kLogTag, "external trigger refused, the earlier request stays: %s",
                    refusal.c_str());
        return false;
    }
    // Both objects are completed in locals before either member changes, so text and parsed
    // trigger are replaced as a pair.
    auto data = std::make_shared<ExternalTriggerData>();
    data->levelIndex = levelIndex;
    data->json = json;
    auto trigger = std::make_shared<ExternalTrigger>(m_levelParser.parseExternalTrigger(parseAcceptedText(json)));
    m_externalTriggerData = std::move(data);
    m_externalTrigger = std::move(trigger);
    return true;
}

// Reads the level from a text without storing it, so a pending request is unaffected. The result
// is -1 for a refused text, which callers must not use as an index.
int ExternalTriggerManager::getTriggerLevel(const std::string& json) const {
    int levelIndex = -1;
    const std::string refusal = checkTriggerText(json, levelIndex);
    if (!refusal.empty()) {
        engine::log(engine::LogLevel::Warn, kLogTag, "external trigger names no level: %s", refusal.c_str());
    }
    return levelIndex;
}

// Tests only that the target game mode is a key of the given map; the properties behind that key
// are not looked at.
bool ExternalTriggerManager::isValidExternalTrigger(
    const std::map<std::string, GameModePropertyContainer>& gameModeNameToGameModeProperties) const {
    GAME_ASSERT(m_externalTrigger != nullptr, "There is no external trigger to validate");
    return gameModeNameToGameModeProperties.count(m_externalTrigger->changeGameModeTo) != 0;
}

std::shared_ptr<ExternalTrigger> ExternalTriggerManager::getPendingTriggerWithDefaultGameModeProperties(
    const LevelData& levelData) const {
    GAME_ASSERT(m_externalTriggerData != nullptr && m_externalTrigger != nullptr,
                "There is no external trigger to complete");
    // The parsed trigger alone is not enough here, as completion reads the level-dependent parts
    // from the JSON. The result is a new object and the stored trigger stays uncompleted, so it
    // can be completed again for another level.
    const rapidjson::Document document = parseAcceptedText(m_externalTriggerData->json);
    return std::make_shared<ExternalTrigger>(
        m_levelParser.getExternalTriggerWithDefaultGameModeProperties(*m_externalTrigger, levelData, document));
}

void ExternalTriggerManager::clear() {
    m_externalTriggerData.reset();
    m_externalTrigger.reset();
}
