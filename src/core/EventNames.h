#pragma once

// Custom events that no single class owns: posted from more than one subsystem, posted by a layer
// that its listeners may not include (the shell, the Java part), or heard across the headless
// core and the views. An event that one class posts is declared by that class. Matched exactly.
namespace EventNames {
// The app's life cycle, posted by the shell's game factory.
inline constexpr const char* APP_COMES_BACKGROUND = "APP_COMES_BACKGROUND";
inline constexpr const char* APP_COMES_FOREGROUND = "APP_COMES_FOREGROUND";
// A share or a mail app is about to take the app to the background on the player's request.
inline constexpr const char* MANAGED_BACKGROUND_TASK_STARTED = "MANAGED_BACKGROUND_TASK_STARTED";
// Posted by the shell each time the app goes to the background: the ads count a new session.
inline constexpr const char* ADS_LIMIT_SESSION_ENDED = "ADS_LIMIT_SESSION_ENDED";
// Posted by the shell each time the app comes back to the foreground: the wheel's re-spin offer
// counts its session anew.
inline constexpr const char* RESPIN_SESSION_RESET = "RESPIN_SESSION_RESET";
// Posted by the shell when the app comes back to the foreground as a new session: the purchase
// promotions start their session limits again.
inline constexpr const char* PROMO_LIMIT_SESSION_ENDED = "PROMO_LIMIT_SESSION_ENDED";
// Posted by the shell with the one above, unless the app announced its trip to the background
// itself: the special offers and their button count a new session.
inline constexpr const char* SPECIAL_OFFER_SESSION_STARTED_EVENT = "SPECIAL_OFFER_SESSION_STARTED_EVENT";

// Scene changes the shell performs (user data of OPEN_INGAME_SCENE: the level index).
inline constexpr const char* OPEN_INGAME_SCENE = "OPEN_INGAME_SCENE";
// Posted by the level congratulations a placement shows when the player chooses to play the
// unlocked level (user data: its id); the shell opens that level.
inline constexpr const char* LEVEL_CONFIG_OPEN_INGAME_SCENE = "LEVEL_CONFIG_OPEN_INGAME_SCENE";
inline constexpr const char* OPEN_MAIN_MENU_SCENE = "OPEN_MAIN_MENU_SCENE";
inline constexpr const char* OPEN_LOADING_SCENE_FOR_MAIN_MENU = "OPEN_LOADING_SCENE_FOR_MAIN_MENU";
inline constexpr const char* UNSUPPORTED_LEVEL_SELECTED = "UNSUPPORTED_LEVEL_SELECTED";
// A level's bundle could not be fetched or read whole (user data: the level index), posted by the
// shell's opening and by the lobby's tile tap; the shell shows the download-failed popup.
inline constexpr const char* OPEN_DOWNLOAD_FAILURE_POPUP = "OPEN_DOWNLOAD_FAILURE_POPUP";

// Popups and placements the shell opens on request of the lobby and the in-game views.
inline constexpr const char* OPEN_LEADERBOARD_POPUP = "OPEN_LEADERBOARD_POPUP";
inline constexpr const char* OPEN_PURCHASE_SHOP = "OPEN_PURCHASE_SHOP";
inline constexpr const char* OPEN_PURCHASE_MINI_SHOP = "OPEN_PURCHASE_MINI_SHOP";
inline constexpr const char* START_HOME_WHEEL_SPIN = "START_HOME_WHEEL_SPIN";
inline constexpr const char* DISPLAY_SHOP_CLOSE_PLACEMENT = "DISPLAY_SHOP_CLOSE_PLACEMENT";
// Posted by the in-game menu and by the settings popup: the shell puts a settings popup, or the
// notifications popup, at the front of its queue.
inline constexpr const char* OPEN_SETTINGS_POPUP = "OPEN_SETTINGS_POPUP";
inline constexpr const char* OPEN_NOTIFICATIONS_POPUP = "OPEN_NOTIFICATIONS_POPUP";
// The sound was switched on or off, by the in-game menu or the settings popup (user data: a bool,
// true for on); the menu's own switch follows it.
inline constexpr const char* SOUND_SETTING_CHANGED_EVENT = "SOUND_SETTING_CHANGED_EVENT";
// A feature pays coins through the shell (user data: the amount itself in the pointer slot,
// a signed 32-bit coin count).
inline constexpr const char* REWARD_CREDITS_NOTIFICATION = "REWARD_CREDITS_NOTIFICATION";
// A purchase went through (user data: the product id, as text).
inline constexpr const char* INAPP_PURCHASE_DONE = "INAPP_PURCHASE_DONE";

// Level bundles: the lobby's download result reaches the bundle manager; the shell's retry popup
// asks the level's tile to download again (user data: the level id in the pointer itself).
inline constexpr const char* LEVEL_BUNDLE_DOWNLOAD_EVENT = "LEVEL_BUNDLE_DOWNLOAD_EVENT";
inline constexpr const char* LEVEL_BUNDLE_RETRY_DOWNLOAD_EVENT = "LEVEL_BUNDLE_RETRY_DOWNLOAD_EVENT";
}  // namespace EventNames
