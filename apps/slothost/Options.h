#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Profile.h"

namespace slothost {

// What the command line asks of one headless run. Paths are kept as given; the resource folder
// is made absolute with a trailing '/', as the engine's file utilities take it.
struct HostOptions {
    std::string resources;
    int level = 1;
    int spins = 10;
    bool autospin = false;
    bool fastStop = false;  // every spin of the road stopped at once by a second tap
    int download = 0;  // 0: no downloaded level
    bool moreGames = false;  // the stub is the more-games download location
    std::optional<uint32_t> seed;
    bool realtime = false;  // frames paced at 60 a second of wall clock; the engine clock is the same
    int frameWidth = 2048;
    int frameHeight = 1152;
    int networkType = 2;
    std::string script;  // empty: the built-in road
    std::string trace;   // empty: stdout
    double timeoutSeconds = 120;
    double downloadTimeoutSeconds = 10;  // for each wait on a transfer
    PlayerProfile profile;  // written over the store before the launch
    std::string store;      // the writable folder, kept, with a trailing '/'; empty: a fresh temporary one
    std::string socialUser;  // the desktop's social login succeeds as this user id; empty: it fails
    bool ads = false;        // the desktop's ad network holds a rewarded video and an offer wall
    bool help = false;
};

extern const char* const kUsage;

// Fills `options` from the command line, the resources defaulting to `defaultResources`; the
// text of the one error line when the command line is unusable (nothing is run then).
std::optional<std::string> parseOptions(int argc, const char* const* argv, const std::string& defaultResources,
                                        HostOptions& options);

}  // namespace slothost
