#pragma once

// Every module the start-up chain brings up, destroyed in an order that lets each one still reach
// the ones it talks to as it goes, and the shared sprite frames and textures released. Called once
// the scenes have left and the application object is gone: by a host shutting the game down, and by
// tests that launch it, so that the next launch starts from nothing.
void destroyStartedModules();
