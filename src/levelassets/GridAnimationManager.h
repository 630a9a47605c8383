#pragma once

// The grid's animation settings. They come with the level presentation assets; the command
// machinery only hands the manager on.
class GridAnimationManager {};
