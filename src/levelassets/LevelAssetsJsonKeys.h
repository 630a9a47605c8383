#pragma once

#include "core/SharedJsonKeys.h"

// The field names of a level's presentation file, shared by its readers (the sections, sound
// banks, game mode options and transforms are read by the parts of LevelAssetsParser, the tile
// views and level animation sounds by parsers of their own). Case-sensitive, as the file spells
// them. Internal to src/levelassets.
namespace level_assets_json_keys {
// The sections of the root object.
inline constexpr const char* kTensionSequenceKey = "TensionSequence";
inline constexpr const char* kTileViewsKey = "TileViews";
inline constexpr const char* kMultiplierTileViewsKey = "MultiplierTileViews";
inline constexpr const char* kGameModeViewDataKey = "GameModeViewData";
inline constexpr const char* kGridLayerDataKey = "GridLayerData";
inline constexpr const char* kSoundsKey = "Sounds";
inline constexpr const char* kLevelAnimationSoundsKey = "LevelAnimationSounds";
inline constexpr const char* kBigWinDataKey = "BigWinData";
inline constexpr const char* kBigWinDataHighRtpKey = "BigWinDataHighRtp";
inline constexpr const char* kSpinCountKey = "SpinCountToShowLevelRandomAnimation";
inline constexpr const char* kTeaserStripKey = "TeaserStrip";
using shared_json_keys::kGameModeOptionsKey;
inline constexpr const char* kMeterConfigDataKey = "MeterConfigData";
inline constexpr const char* kLevelWideTransformAnimationKey = "LevelWideTransformAnimation";
inline constexpr const char* kTransformPositionAnimationKey = "TransformPositionAnimation";
inline constexpr const char* kTransformIntoGridAnimationKey = "TransformIntoGridAnimation";
inline constexpr const char* kTransformerTileIntoGridAnimationKey = "TransformerTileIntoGridAnimation";
inline constexpr const char* kPopAndDropAnimationKey = "PopAndDropAnimation";

// Game mode views and grid layers.
using shared_json_keys::kNameKey;
inline constexpr const char* kReelBGKey = "ReelBG";
inline constexpr const char* kReelBGAnimKey = "ReelBGAnim";
inline constexpr const char* kGameModeNameKey = "GameModeName";  // also the mode of an option card
inline constexpr const char* kGridLayerCsbFileNameKey = "GridLayerCSBFileName";

// Big win thresholds, regular and for a high return to player.
using shared_json_keys::kBigWinKey;
using shared_json_keys::kMegaWinKey;
using shared_json_keys::kMegaramaWinKey;
inline constexpr const char* kBigWinHighRtpKey = "BigWinHighRtp";
inline constexpr const char* kMegaWinHighRtpKey = "MegaWinHighRtp";
inline constexpr const char* kMegaramaWinHighRtpKey = "MegaramaWinHighRtp";

// Game mode option cards.
inline constexpr const char* kTriggerTileIdKey = "TriggerTileId";
inline constexpr const char* kOptionsKey = "Options";
inline constexpr const char* kGameModeNameToDisplayKey = "GameModeNameToDisplay";
inline constexpr const char* kImageNameKey = "ImageName";
inline constexpr const char* kSubtitleKey = "Subtitle";
inline constexpr const char* kOptionalTextsKey = "OptionalTexts";

// Meter settings and their tiles.
inline constexpr const char* kShowMeterActivateButtonKey = "ShowMeterActivateButton";
inline constexpr const char* kTilesDataKey = "TilesData";
inline constexpr const char* kMeterTileNameKey = shared_json_keys::kLowerCaseNameKey;
inline constexpr const char* kFlowParticleNodeNameKey = "flowParticleNodeName";
inline constexpr const char* kFlowExplosionParticleNodeNameKey = "flowExplosionParticleNodeName";
inline constexpr const char* kFlowParticleStartKey = "flowParticleRelativeStartPosition";
inline constexpr const char* kFlowSoundNameKey = "flowSoundName";

// Animation data and the transforms built on it; a start position is a point of unit coordinates.
inline constexpr const char* kAnimationKey = "Animation";
inline constexpr const char* kSoundKey = "Sound";
inline constexpr const char* kDurationKey = "Duration";
inline constexpr const char* kIntervalKey = "Interval";
inline constexpr const char* kProjectileStartKey = "projectileRelativeStartPosition";
inline constexpr const char* kXKey = "x";
inline constexpr const char* kYKey = "y";

// The sub-keys of a sound bank.
inline constexpr const char* kLineWinsKey = "line_wins";
inline constexpr const char* kSpinButtonPressedKey = "spin_button_pressed";
inline constexpr const char* kSpinButtonAutoKey = "spin_button_auto";
inline constexpr const char* kReelStopKey = "reel_stop";
inline constexpr const char* kSpecialReelStopKey = "special_reel_stop";
inline constexpr const char* kReelNudgeKey = "reel_nudge";
inline constexpr const char* kSymbolAnimationSoundsKey = "symbol_animation_sounds";
inline constexpr const char* kSymbolExpansionSoundsKey = "symbol_expansion_sounds";
inline constexpr const char* kTriggersKey = "triggers";
inline constexpr const char* kReelSpinKey = "reel_spin";
inline constexpr const char* kCongratulationPopUpSoundKey = "congratulationPopUpSound";
inline constexpr const char* kFreeSpinPopUpSoundKey = "freeSpinPopUpSound";
inline constexpr const char* kBonusPopUpSoundKey = "bonusPopUpSound";
// A tile sound entry and the spin music.
inline constexpr const char* kIdKey = "id";
inline constexpr const char* kSfxKey = "sfx";
inline constexpr const char* kContinuationKey = "continuation";
inline constexpr const char* kSequenceKey = "sequence";
inline constexpr const char* kResidualKey = "residual";
inline constexpr const char* kTracksKey = "tracks";

// Level animation sounds: an animations type and the sound of each of its timelines (the types
// and the timelines' names are those of LevelAnimationSounds).
inline constexpr const char* kAnimationsTypeKey = "AnimationsType";
inline constexpr const char* kAnimationSoundNamesKey = "AnimationSoundNames";

// Tile views, in the form with a view per property and in the older flat form.
using shared_json_keys::kItemKeyKey;
using shared_json_keys::kPropertiesKey;
using shared_json_keys::kDefaultKey;
using shared_json_keys::kMultiplierKey;
inline constexpr const char* kExpandingKey = "Expanding";
inline constexpr const char* kProgrammaticAnimationKey = "ProgrammaticAnimation";
inline constexpr const char* kProgrammaticReelStopAnimationKey = "ProgrammaticReelStopAnimation";
inline constexpr const char* kSpineWinBorderAnimationFileNameKey = "SpineWinBorderAnimationFileName";
inline constexpr const char* kSpineAnimationSoundKey = "SpineAnimationSound";
inline constexpr const char* kSpineAnimationFileNameKey = "SpineAnimationFileName";
inline constexpr const char* kSpineAnimationSoundStateStuckKey = "spineAnimationSoundStateStuck";
inline constexpr const char* kSpineAnimationStateStuckFileNameKey = "spineAnimationStateStuckFileName";
inline constexpr const char* kWinAnimationKey = "WinAnimation";
inline constexpr const char* kCustomAnimationSoundKey = "CustomAnimationSound";
inline constexpr const char* kCustomAnimationFileNameKey = "CustomAnimationFileName";
inline constexpr const char* kCustomAnimationEffectKey = "CustomAnimationEffect";
}  // namespace level_assets_json_keys
