#pragma once

// "TapTile": a tile the player taps for a reward. No parameters: presence is the information.
struct TapTileExtraFlag {};
