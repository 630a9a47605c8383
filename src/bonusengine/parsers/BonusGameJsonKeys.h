#pragma once

// The field names of a bonus game's assets file that more than one of its section readers meets:
// the game, its rounds, boxes, grids, HUDs and pop-ups are read by separate parsers, and a field
// such as a scene file or an appearance sound means the same in each of them. Case-sensitive, as
// the file spells them. Internal to src/bonusengine.
namespace bonus_game_json_keys {
// Fields of every kind of section.
inline constexpr const char* kCommentKey = "comment";
inline constexpr const char* kCsbFileKey = "csb_file";
inline constexpr const char* kBackgroundKey = "background";
inline constexpr const char* kTypeKey = "type";

// Appearing and disappearing, of the game and of a round or a pop-up.
inline constexpr const char* kAppearAnimationKey = "appear_animation";
inline constexpr const char* kAppearSfxKey = "appear_sfx";
inline constexpr const char* kDisappearAnimationKey = "disappear_animation";
inline constexpr const char* kDisappearSfxKey = "disappear_sfx";
inline constexpr const char* kBackgroundMusicKey = "background_music";

// The boxes of a round and the shuffle of a grid's boxes and assets.
inline constexpr const char* kBoxesKey = "boxes";
inline constexpr const char* kShuffleParametersKey = "shuffle_parameters";
inline constexpr const char* kAssetsShuffleParametersKey = "assets_shuffle_parameters";

// A spinning reel or wheel.
inline constexpr const char* kSpinSpeedKey = "spin_speed";
inline constexpr const char* kSpinDurationKey = "spin_duration";
inline constexpr const char* kSpinStartSfxKey = "spin_start_sfx";
inline constexpr const char* kSpinStopSfxKey = "spin_stop_sfx";
}  // namespace bonus_game_json_keys
