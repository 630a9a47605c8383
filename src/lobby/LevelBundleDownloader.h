#pragma once

class LevelConfigModel;

// Fetches and unpacks a game's bundle. For now only its two version tests, which the catalogue
// asks to answer its own bundle questions; the stored version lives under
// "LEVEL_BUNDLE_VERSION_" + level id (-1 when never stored, -2 when marked for a new fetch).
class LevelBundleDownloader {
public:
    static constexpr const char* kBundleVersionKeyPrefix = "LEVEL_BUNDLE_VERSION_";
    static constexpr int kNeverStoredVersion = -1;

    // The stored version differs from the record's, a never stored bundle included.
    static bool isUpdateNeeded(const LevelConfigModel& record);
    // No bundle of the game was ever stored.
    static bool isDownloadNeeded(const LevelConfigModel& record);

    static int getStoredBundleVersion(int levelId);
};
