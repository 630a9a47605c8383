#pragma once

#include <optional>
#include <string>
#include <vector>

namespace slothost {

// One step of a road: the built-in one or a script line.
struct Step {
    enum class Kind {
        Wait,        // `number` frames
        WaitScene,   // until a scene of class `text` runs and its loading is over
        Tap,         // the node at path `text`
        Hold,        // the node at path `text`, held for `seconds`
        Event,       // custom event `text`, with the whole number `number` as user data when `hasNumber`
        Back,        // the back key
        Background,  // the app leaves the screen
        Foreground,  // and comes back
        Spins,       // `number` spins in the running game scene
        Open,        // the lobby tile of level `number`
        AwaitLevels, // the catalogue's refresh answered, levels `number` listed (at most 10 s wall clock)
        Exit,        // the lobby's back key, then the end of the app
    };
    Kind kind = Kind::Wait;
    std::string text;
    int number = 0;
    bool hasNumber = false;
    double seconds = 0;
    int line = 0;        // the script line, 0 for the built-in road
    std::string source;  // how the step reads ("spins 10"), for the trace's verdict
};

// The steps of a script text; on a malformed line, its number and text in `error`.
std::optional<std::vector<Step>> parseScript(const std::string& text, std::string& error);
// The same for a file; an unreadable file is an error too.
std::optional<std::vector<Step>> loadScript(const std::string& path, std::string& error);

// The built-in road: to the lobby, the level's tile, the spins, back; with `download` the
// downloaded level opened through the shell's event, its spins and back; then background,
// foreground and the exit.
std::vector<Step> builtInRoad(int level, int spins, int download);

}  // namespace slothost
