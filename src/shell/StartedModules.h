#pragma once

// Every singleton the start-up chain brought up, destroyed youngest first so that each one can
// still reach the ones it talks to as it goes, then the login state, the texts, the bridge's
// selectors and the shared sprite frames and textures. Called once the scenes have left and the
// application object is gone: by a host shutting the game down, and by tests that launch it, so
// that the next launch starts from nothing.
void destroyStartedModules();
