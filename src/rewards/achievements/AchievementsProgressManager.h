#pragma once

#include <memory>
#include <vector>

class IDataStorageManager;

// The player's place among the achievements: the level, the order in which the goals are played
// (the sequence), the position in it and the steps counted toward the goal there. Every save
// writes all four and then writes the storage through.
class AchievementsProgressManager {
public:
    static constexpr const char* kLevelKey = "ACHIEVEMENT_PROGRESS_LEVEL";
    static constexpr const char* kActiveIndexKey = "ACHIEVEMENT_ACTIVE_INDEX";
    static constexpr const char* kActiveProgressKey = "ACHIEVEMENT_ACTIVE_PROGRESS";
    static constexpr const char* kRandomSequenceKey = "ACHIEVEMENT_RANDOM_SEQUENCE";
    // The member of the stored sequence text that holds the ids.
    static constexpr const char* kSequenceMember = "achievements";

    explicit AchievementsProgressManager(std::shared_ptr<IDataStorageManager> storage);

    // A stored sequence that is not JSON, or holds anything but integers, reads as no sequence:
    // the handler then starts a new one.
    void loadProgressFromBackup();
    void saveCurrentProgress() const;

    int m_level = -1;  // -1: never set up
    std::vector<int> m_sequence;
    int m_activeIndex = -1;  // -1: never set up
    int m_progress = 0;

private:
    std::shared_ptr<IDataStorageManager> m_storage;
};
