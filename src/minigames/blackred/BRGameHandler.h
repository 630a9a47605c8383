#pragma once

#include <cstdint>
#include <functional>

#include "core/SingletonRegistry.h"

namespace engine {
class Node;
}
class BRGame;

// The black/red gamble's entry points: its texts at start-up, its graphics folder for a level,
// the gamble layer and the multiplier splash. It holds no instance.
class BRGameHandler {
public:
    static constexpr const char* kResourceFolder = "BRGameResources";
    static constexpr const char* kProbeScene = "BRGame.csb";
    static constexpr const char* kLocalizationFolder = "BRGameResources/localizations/";
    static constexpr const char* kLocalizationFile = "localizable";
    static constexpr const char* kSplashScene = "BRGameResources/CSB/DoubleWinAnimation.csb";
    static constexpr int kSplashZOrder = 10;

    // Start-up, once: the gamble's texts. Its start-up state goes with the singletons' teardown.
    static void initialize();
    static bool isInitialized() { return s_isInitialized; }
    static void destroyInstance();
    static void setupLocalization();

    // The level's gamble folder (downloaded, shipped with the level, or the app's own) and its
    // resolution subfolder go to the end of the search paths; every earlier one goes first.
    static void addSearchPath(int level);
    // Drops every search path that contains "BRGameResources".
    static void removeSearchPath();

    // The gamble staking `amount`, added to `parent`; null (nothing added) when it cannot be
    // built. The owner removes it after its callback and may resume it with continueGame().
    static BRGame* showBlackRedBonusGame(engine::Node* parent, int64_t amount, bool fallback,
                                         std::function<void(int64_t)> callback);
    // "X<multiplier>" popping up in the window's centre and going again in 0.8 s.
    static void showXAnimation(int multiplier, engine::Node* parent);

    static inline bool m_searchPathsInnitialized = false;

    BRGameHandler() = delete;

private:
    static inline bool s_isInitialized = false;
};
