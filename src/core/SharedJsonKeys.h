#pragma once

// The field names that more than one of the game's file formats spell alike (the level file,
// its presentation file, the game and spin settings, the catalogue's parts files). Each format's
// own keys header brings in the ones it reads with a using-declaration, so a field is spelled
// once however many formats hold it. Case-sensitive, as the files spell them.
namespace shared_json_keys {
inline constexpr const char* kNameKey = "Name";
inline constexpr const char* kLowerCaseNameKey = "name";
inline constexpr const char* kPropertiesKey = "Properties";
inline constexpr const char* kItemKeyKey = "ItemKey";
inline constexpr const char* kProbabilityKey = "Probability";
inline constexpr const char* kMultiplierKey = "Multiplier";
// The default game mode's name, and the key of its entry wherever a field is given per mode.
inline constexpr const char* kDefaultKey = "Default";
inline constexpr const char* kGameModeOptionsKey = "GameModeOptions";
// The win tiers, in the game settings' simulation percentiles and the presentation's big wins.
inline constexpr const char* kBigWinKey = "BigWin";
inline constexpr const char* kMegaWinKey = "MegaWin";
inline constexpr const char* kMegaramaWinKey = "MegaramaWin";
// The level file's triggers and pay tables, the game settings and the achievements file.
inline constexpr const char* kRuleKey = "Rule";
inline constexpr const char* kRewardKey = "Reward";
inline constexpr const char* kValueKey = "Value";
}  // namespace shared_json_keys
