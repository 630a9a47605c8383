#pragma once

// "Expanding": a tile that spreads over its reel. No parameters: presence is the information.
struct ExpandingExtraFlag {};
