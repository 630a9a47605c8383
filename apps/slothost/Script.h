#pragma once

#include <functional>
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
        Pick,        // the `number`-th object or card (from 1) the showing mini-game takes a pick on
        WaitPopup,   // until a popup of class `text` is open
        WaitSpinEnd, // until the next spin ends
        FastStop,    // the spin button tapped while the reels run, so they stop at once
        WaitQuiet,   // until the running scene has settled: no popup, queued popup or placement
    };
    Kind kind = Kind::Wait;
    std::string text;
    int number = 0;
    bool hasNumber = false;
    double seconds = 0;
    int line = 0;        // the script line, 0 for the built-in road
    std::string source;  // how the step reads ("spins 10"), for the trace's verdict
};

struct HostOptions;

// Whether the lobby can have a tile for a level: an `open` of any other is refused as written.
using LevelKnown = std::function<bool(int level)>;

// The steps of a script text; on a malformed line, its number and text in `error`. Without
// `known` every level may be opened.
std::optional<std::vector<Step>> parseScript(const std::string& text, std::string& error,
                                             const LevelKnown& known = {});
// The script file the options name. An unreadable file, a folder, a script without steps and an
// `open` of a level that is neither bundled, nor a row of the shipped catalogue, nor the level
// the options download are errors too.
std::optional<std::vector<Step>> loadScript(const HostOptions& options, std::string& error);

// The built-in road: to the lobby, the level's tile, the spins, back; with `download` the
// downloaded level opened through the shell's event, its spins and back; then background,
// foreground and the exit.
std::vector<Step> builtInRoad(int level, int spins, int download);

}  // namespace slothost
