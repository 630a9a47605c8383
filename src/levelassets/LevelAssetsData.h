#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hud/meters/MeterConfigData.h"
#include "level/spinsettings/SpinSettingsPerType.h"
#include "levelassets/AnimationData.h"
#include "levelassets/GameModeOptionViewData.h"
#include "levelassets/GameModeViewData.h"
#include "levelassets/GridLayerCsbData.h"
#include "levelassets/LevelAnimationSoundsStorage.h"
#include "levelassets/PopAndDropAnimationData.h"
#include "levelassets/SlotTileView.h"
#include "levelassets/SoundsBank.h"
#include "levelassets/TileViewProperties.h"
#include "levelassets/TransformIntoGridAnimationData.h"
#include "levelassets/TransformerTileIntoGridAnimationData.h"
#include "spin/outcome/BigWinDataPerRtp.h"

// The presentation of one level as its presentation file gives it, plus the preloading lists
// derived from it. Built once per load and read-only afterwards; every section the file leaves
// out keeps the default below. The two transform-into-grid records are never null.
struct LevelAssetsData {
    static constexpr float kDefaultTeaserStripMultiplier = 2.0f;

    std::map<std::string, GameModeViewData> gameModeNameToGameModeViewData;
    std::map<int, TileViewProperties> tileIdToTileViewPropertiesMap;
    std::map<std::string, SoundsBank> gameModeNameToSoundsBank;
    LevelAnimationSoundsStorage levelAnimationSoundsStorage;
    BigWinDataPerRtp bigWinDataPerRtp;
    std::string tensionSequenceName;
    bool hasTensionSequence = false;
    float teaserStripMultiplier = kDefaultTeaserStripMultiplier;
    int32_t spinCountToShowLevelRandomAnimation = 0;
    std::vector<std::string> preloadingSpineAnimationFileNames;
    std::vector<std::string> preloadingSoundFileNames;
    std::vector<std::string> preloadingTrackFileNames;
    // The view of empty spin items; no section fills it.
    SlotTileView emptyTileView;
    std::map<int, std::map<std::string, GameModeOptionViewData>> triggerTileIdToGameModeOptions;
    SpinSettingsPerType spinSettingsPerType;
    std::map<std::string, MeterConfigData> gameModeNameToMeterConfigData;
    AnimationData levelWideTransformAnimation;
    AnimationData transformPositionAnimation;
    std::shared_ptr<TransformIntoGridAnimationData> transformIntoGridAnimationData;
    std::shared_ptr<TransformerTileIntoGridAnimationData> transformerTileIntoGridAnimationData;
    // Holds the "Default" grid scene from the start, so the grid always has one for that mode.
    GridLayerCsbData gridLayerCsbData;
    PopAndDropAnimationData popAndDropAnimationData;

    LevelAssetsData();

    // A tile id without views is a fault of the presentation file.
    const TileViewProperties& getTileViewPropertiesForTile(int32_t tileId) const;
};
