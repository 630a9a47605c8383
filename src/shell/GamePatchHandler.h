#pragma once

// Moves or discards stored state that older versions of the app left behind, before anything
// reads it: downloaded content folders under the writable path and values kept under old key
// names. Each patch runs at most once per device and remembers that under a key of its own.
class GamePatchHandler {
public:
    static constexpr const char* kResolutionPatchKey = "resolution_patch_1.13";
    static constexpr const char* kOldMiniGamePatchKey = "oldMiniGame_patch_1.14";
    static constexpr const char* kDailyBonusPatchKey = "dailybonus_patch_1.20";
    static constexpr const char* kMoreGamesRemovePatchKey = "resolution_patch_1.21";

    // Every patch in order, then one flush of the key-value store.
    static void runAllValidGamePatches();

    // Downloaded bundles, promotion packages and cross-promotion assets were made for the old
    // resolution cut-offs: thrown away on the screens whose asset set changed.
    static void runResolutionChangePatch();
    // Progress kept under the keys of the old mini-game version moves to the player's keys.
    static void runOldMiniGamePatch();
    // The day bonus moved to new keys and dropped its downloaded folder.
    static void runDailyBonusPatch();
    static void runMoreGamesRemovePatch();

    GamePatchHandler() = delete;

private:
    static bool isApplied(const char* patchKey);
    static void markApplied(const char* patchKey);
    // Removes the folder, given relative to the writable path, when it exists.
    static void removeWritableFolder(const char* folder);
};
