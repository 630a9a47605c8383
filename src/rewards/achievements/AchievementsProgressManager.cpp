/*
 * Keeps the achievements' level, active index, progress and sequence of ids in the key-value
 * storage. The three numbers are stored as integers and the sequence as a small JSON text, which
 * saveCurrentProgress writes and readSequence takes apart again. Both sides must keep the same
 * keys and the same shape, or saved progress is lost on the next load.
 */
#include "rewards/achievements/AchievementsProgressManager.h"

#include <string>
#include <utility>

#include "commonui/IDataStorageManager.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"

namespace {

constexpr const char* kLogTag = "AchievementsProgressManager";

// The ids of a stored sequence text; empty when the text is not the shape we write.
std::vector<int> readSequence(const std::string& text) {
    rapidjson::Document document;
    if (!engine::parseJson(document, text).empty() || !document.IsObject()) {
        return {};
    }
    const auto ids = document.FindMember(AchievementsProgressManager::kSequenceMember);
    if (ids == document.MemberEnd() || !ids->value.IsArray()) {
        return {};
    }
    std::vector<int> sequence;
    for (const rapidjson::Value& id : ids->value.GetArray()) {
        // One entry that is not an int rejects the whole sequence: dropping just that entry would
        // shift the later ids to other positions.
        if (!id.IsInt()) {
            return {};
        }
        sequence.push_back(id.GetInt());
    }
    return sequence;
}

}  // namespace

AchievementsProgressManager::AchievementsProgressManager(std::shared_ptr<IDataStorageManager> storage)
    : m_storage(std::move(storage)) {}

void AchievementsProgressManager::loadProgressFromBackup() {
    // -1 marks a level or index that was not stored, since 0 may be a real value; progress simply
    // starts at 0.
    m_level = m_storage->getIntegerForKey(kLevelKey, -1);
    m_activeIndex = m_storage->getIntegerForKey(kActiveIndexKey, -1);
    m_progress = m_storage->getIntegerForKey(kActiveProgressKey, 0);
    m_sequence.clear();
    const std::string text = m_storage->getStringForKey(kRandomSequenceKey, "");
    // No text means that nothing was saved yet and passes without a log line.
    if (!text.empty()) {
        m_sequence = readSequence(text);
        if (m_sequence.empty()) {
            engine::log(engine::LogLevel::Error, kLogTag, "the stored sequence is unreadable: a new one starts");
        }
    }
}

void AchievementsProgressManager::saveCurrentProgress() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key(kSequenceMember);
    writer.StartArray();
    for (const int id : m_sequence) {
        writer.Int(id);
    }
    writer.EndArray();
    writer.EndObject();
    m_storage->saveIntegerForKey(kLevelKey, m_level);
    m_storage->saveIntegerForKey(kActiveIndexKey, m_activeIndex);
    m_storage->saveIntegerForKey(kActiveProgressKey, m_progress);
    m_storage->saveStringForKey(kRandomSequenceKey, buffer.GetString());
    // Comes after all four values have been handed over, so that they are stored together and the
    // index matches its sequence.
    m_storage->storeNow();
}
