#pragma once

// Where a top bar stands: the lobby's has the shop button, the game scene's the back button.
enum class TopBarType : int {
    MainMenu = 0,  // analytics location "main_menu"
    InGame = 1,    // analytics location "level_scene"
};
