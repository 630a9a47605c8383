#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bonusengine/logic/GenericBonusGameData.h"
#include "core/Singleton.h"

class BonusGameLayer;
class GenericBonusGameOutput;
class IBonusGamePlacer;
struct BonusGameAssetsConfig;

// The generic bonus game module's entry point, one for the app's life: its start-up (the
// module's resource folders join the search paths, its texts are loaded, the editor scenes learn
// the grey-scale node) and the after-spin commands' way to a bonus game's layer.
class BonusGameHandler : public Singleton<BonusGameHandler> {
public:
    static constexpr const char* kResourceFolder = "ModuleBonusGameResources";
    static constexpr const char* kLocalizationBaseName = "localizable";
    using FinishCallback = std::function<void(const GenericBonusGameOutput&)>;

    void init() {}
    // Appends "ModuleBonusGameResources", its resolution folder and that folder's "/fonts" to the
    // search paths, then sets up the texts and the scene readers; the resolution must have been
    // chosen.
    void initialize();
    // The module's "localizable" texts, default language "en".
    void setupLocalization();
    // "GreyscaleNodeReader" and "GreyscaleNode" for the editor scenes. The object factory keeps
    // its registrations for the process's life, so they are made once and never undone.
    void setupSceneReaders();
    bool isInitialized() const { return m_isInitialized; }
    // Takes the module's folders off the search paths (the texts go with the shell's reset of
    // the localization), so that the next launch sets the module up again.
    static void destroyInstance();

    // An engine-owned layer not yet shown, or null (with one log line) when the game cannot be
    // built; callers treat null as a game that could not be shown, and nothing of the slot has
    // changed then. The assets must outlive the layer.
    BonusGameLayer* createBonusGameLayer(int32_t levelIndex, int64_t bet,
                                         const std::vector<GenericBonusGameData>& rounds,
                                         const BonusGameAssetsConfig& assetsConfig,
                                         const FinishCallback& finishCallback,
                                         const std::shared_ptr<IBonusGamePlacer>& placer);

    BonusGameHandler(const BonusGameHandler&) = delete;
    BonusGameHandler& operator=(const BonusGameHandler&) = delete;

private:
    friend class Singleton<BonusGameHandler>;
    BonusGameHandler() = default;
    std::vector<std::string> m_addedSearchPaths;
    bool m_isInitialized = false;
};
