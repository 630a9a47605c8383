#pragma once

// The level's sound engine. Its sounds come with the level presentation assets; the command
// machinery only hands it on to the commands that play them.
class SoundEngine {};
