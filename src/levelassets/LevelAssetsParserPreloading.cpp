// The preloading lists of a level: its skeletal animations, sound effects and music tracks, in
// the order the loading chain and the sound engine preload them. A name two steps give is listed
// twice; only the bank sounds are merged into one sorted set.
#include <set>

#include "levelassets/LevelAssetsParser.h"

namespace {

// Appends at the end without looking for duplicates or empty names, so whatever filtering a list
// needs has to happen before this call.
void append(std::vector<std::string>& list, const std::vector<std::string>& names) {
    list.insert(list.end(), names.begin(), names.end());
}

// A set iterates in ascending order and holds a name once, so this overload adds a sorted block
// with no repeats inside it. Names already in the list can still come up again.
void append(std::vector<std::string>& list, const std::set<std::string>& names) {
    list.insert(list.end(), names.begin(), names.end());
}

// Gathers the sound names of one bank from its line wins, its single-name fields and its three
// tile maps. Music tracks are left out, because addPreloadingSounds puts them in the track list. A
// new single-name field in the bank has to be added to the pointer list below, or this step won't
// preload it.
void insertBankSounds(std::set<std::string>& sounds, const SoundsBank& bank) {
    sounds.insert(bank.lineWinSounds.begin(), bank.lineWinSounds.end());
    // The list holds pointers because a list of strings would copy every name first. Fields that
    // were never set come through too; the caller removes them after the last bank.
    for (const std::string* name :
         {&bank.spinButtonSoundNames.spinButtonPressed, &bank.spinButtonSoundNames.spinButtonAuto,
          &bank.reelSoundNames.reelStop, &bank.reelSoundNames.specialReelStop, &bank.reelSoundNames.reelNudge,
          &bank.popupSoundNames.congratulationPopUp, &bank.popupSoundNames.freeSpinPopUp,
          &bank.popupSoundNames.bonusPopUp}) {
        sounds.insert(*name);
    }
    for (const TileIdToSfxName* tileSounds : {&bank.tileSoundNames.symbolAnimationsSfx,
                                              &bank.tileSoundNames.symbolExpansionSfx,
                                              &bank.tileSoundNames.triggersSfx}) {
        // Only the sound matters here and the tile id is dropped: tiles 3 and 7 that both map to
        // "chime" add one name.
        for (const auto& entry : *tileSounds) {
            sounds.insert(entry.second);
        }
    }
}

}  // namespace

// The order of these calls is the order of the finished list. None of them clears the list first,
// so a second call on the same data would add the names again.
void LevelAssetsParser::addPreloadingSpineAnimationFileNames(LevelAssetsData& data) const {
    addPreloadingTileViewSpineAnimationFileNames(data);
    addPreloadingTensonSequence(data);
    addPreloadingLevelWideTransformAnimationFileNames(data);
    addPreloadingTransformPositionAnimationFileNames(data);
    addPreloadingPopAndDropAnimationFileNames(data);
}

void LevelAssetsParser::addPreloadingSounds(LevelAssetsData& data) const {
    addPreloadingTileViewSounds(data);
    std::set<std::string> bankSounds;
    // The banks come in name order, since they are kept in a std::map. Effects are collected
    // across all banks before they are listed, while tracks go straight to their own list, so a
    // track shared by two banks appears there twice.
    for (const auto& [bankName, bank] : data.gameModeNameToSoundsBank) {
        insertBankSounds(bankSounds, bank);
        append(data.preloadingTrackFileNames, bank.spinMusicData.tracks);
    }
    // An empty name is a sound the bank leaves unset.
    bankSounds.erase("");
    // Appending once after the loop keeps the bank block sorted as a whole: "stop" and "win" from
    // one bank with "bell" and "win" from another give "bell", "stop", "win".
    append(data.preloadingSoundFileNames, bankSounds);
    addPreloadingLevelWideTransformAnimationSounds(data);
    addPreloadingTransformPositionAnimationSounds(data);
    addPreloadingTransformIntoGridAnimationSounds(data);
    addPreloadingTransformerTileIntoGridAnimationSounds(data);
    addPreloadingPopAndDropSoundFileNames(data);
}

void LevelAssetsParser::addPreloadingTileViewSpineAnimationFileNames(LevelAssetsData& data) const {
    for (const auto& [tileId, tileView] : data.tileIdToTileViewPropertiesMap) {
        append(data.preloadingSpineAnimationFileNames, tileView.getSpineAnimationNames());
    }
}

void LevelAssetsParser::addPreloadingTensonSequence(LevelAssetsData& data) const {
    // The flag alone decides; the name is added as it stands, without a check of its content.
    if (data.hasTensionSequence) {
        data.preloadingSpineAnimationFileNames.push_back(data.tensionSequenceName);
    }
}

// This step and the next hand their animation to one shared helper, which adds nothing for an
// animation that isn't configured.
void LevelAssetsParser::addPreloadingLevelWideTransformAnimationFileNames(LevelAssetsData& data) const {
    addPreloadingTransformAnimationFileName(data.preloadingSpineAnimationFileNames, data.levelWideTransformAnimation);
}

void LevelAssetsParser::addPreloadingTransformPositionAnimationFileNames(LevelAssetsData& data) const {
    addPreloadingTransformAnimationFileName(data.preloadingSpineAnimationFileNames, data.transformPositionAnimation);
}

void LevelAssetsParser::addPreloadingPopAndDropAnimationFileNames(LevelAssetsData& data) const {
    append(data.preloadingSpineAnimationFileNames, data.popAndDropAnimationData.getPopAndDropAnimationNames());
}

void LevelAssetsParser::addPreloadingTileViewSounds(LevelAssetsData& data) const {
    for (const auto& [tileId, tileView] : data.tileIdToTileViewPropertiesMap) {
        append(data.preloadingSoundFileNames, tileView.getSounds());
    }
}

void LevelAssetsParser::addPreloadingLevelWideTransformAnimationSounds(LevelAssetsData& data) const {
    addPreloadingTransformAnimationSounds(data.preloadingSoundFileNames, data.levelWideTransformAnimation);
}

void LevelAssetsParser::addPreloadingTransformPositionAnimationSounds(LevelAssetsData& data) const {
    addPreloadingTransformAnimationSounds(data.preloadingSoundFileNames, data.transformPositionAnimation);
}

void LevelAssetsParser::addPreloadingTransformIntoGridAnimationSounds(LevelAssetsData& data) const {
    // The object behind transformIntoGridAnimationData must exist by now, configured or not: the
    // configured check happens inside the helper, after the pointer has been followed. The same
    // holds for the transformer tile step below.
    addPreloadingTransformAnimationSounds(data.preloadingSoundFileNames,
                                          data.transformIntoGridAnimationData->m_animationData);
}

void LevelAssetsParser::addPreloadingTransformerTileIntoGridAnimationSounds(LevelAssetsData& data) const {
    addPreloadingTransformAnimationSounds(data.preloadingSoundFileNames,
                                          data.transformerTileIntoGridAnimationData->m_animationData);
}

void LevelAssetsParser::addPreloadingPopAndDropSoundFileNames(LevelAssetsData& data) const {
    append(data.preloadingSoundFileNames, data.popAndDropAnimationData.getPopAndDropSoundNames());
}

// Takes the target list and the animation separately, so that several optional animations can
// share one check and the callers need none of their own.
void LevelAssetsParser::addPreloadingTransformAnimationFileName(std::vector<std::string>& names,
                                                                const AnimationData& animation) {
    if (animation.isConfigured()) {
        names.push_back(animation.getAnimationName());
    }
}

// Uses the same condition as the file name helper above, so an animation passed to both adds its
// file name and its sound, or neither.
void LevelAssetsParser::addPreloadingTransformAnimationSounds(std::vector<std::string>& names,
                                                              const AnimationData& animation) {
    if (animation.isConfigured()) {
        names.push_back(animation.getSoundName());
    }
}
