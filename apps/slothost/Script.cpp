/*
 * Turns the text of a script, or the built-in road's parameters, into the list of steps the host
 * runs. loadScript reads the file and passes its text to parseScript with a test for known levels.
 * parseScript cuts each line into words, has readStep check the verb and its arguments, then adds
 * the line number and a readable source. The first bad line ends the parse with no steps returned,
 * so a script is accepted whole or not at all. builtInRoad skips the text and makes its steps
 * directly.
 */
#include "Script.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>

#include "LoopbackStub.h"
#include "Options.h"
#include "core/EventNames.h"
#include "lobby/LevelConfigHandler.h"

namespace slothost {

namespace {

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> result;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        result.push_back(word);
    }
    return result;
}

// from_chars must consume the whole text, so "12x" is refused because the parse stops at the x. It
// also takes no leading space or plus sign, and a number too big for an int comes back as an
// error. `value` may already hold an out-of-range number when this returns false, so use it only
// on true.
bool wholeNumber(const std::string& text, int low, int high, int& value) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size() && value >= low && value <= high;
}

// The range test also turns away what from_chars accepts as "inf" and "nan": infinity is above
// 3600, and a comparison with nan is false.
bool positiveSeconds(const std::string& text, double& value) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size() && value > 0 && value <= 3600;
}

// The steps written as a verb alone.
std::optional<Step::Kind> bareStep(const std::string& verb) {
    static const std::pair<const char*, Step::Kind> kBare[] = {
        {"back", Step::Kind::Back},
        {"background", Step::Kind::Background},
        {"foreground", Step::Kind::Foreground},
        {"wait-spin-end", Step::Kind::WaitSpinEnd},
        {"fast-stop", Step::Kind::FastStop},
        {"wait-quiet", Step::Kind::WaitQuiet},
    };
    for (const auto& [name, kind] : kBare) {
        if (verb == name) return kind;
    }
    return std::nullopt;
}

// The step a line reads as, or why it does not read as one.
std::optional<Step> readStep(const std::vector<std::string>& w, std::string& why) {
    Step step;
    // Needs at least one word; parseScript skips blank and comment lines before it calls this.
    const std::string& verb = w[0];
    const size_t arguments = w.size() - 1;
    // Checks the argument count before any w[1] or w[2] is read, so each branch must call it
    // first. On a mismatch it fills `why` with the expected form.
    auto expect = [&](size_t count, const char* form) {
        if (arguments == count) return true;
        why = std::string("expected '") + form + "'";
        return false;
    };
    if (verb == "wait") {
        step.kind = Step::Kind::Wait;
        if (!expect(1, "wait FRAMES")) return std::nullopt;
        if (!wholeNumber(w[1], 0, 1000000, step.number)) {
            why = "frames must be a whole number from 0 to 1000000";
            return std::nullopt;
        }
    } else if (verb == "wait-scene") {
        step.kind = Step::Kind::WaitScene;
        if (!expect(1, "wait-scene CLASS")) return std::nullopt;
        step.text = w[1];
    } else if (verb == "tap") {
        step.kind = Step::Kind::Tap;
        if (!expect(1, "tap PATH")) return std::nullopt;
        step.text = w[1];
    } else if (verb == "hold") {
        step.kind = Step::Kind::Hold;
        if (!expect(2, "hold PATH SECONDS")) return std::nullopt;
        step.text = w[1];
        if (!positiveSeconds(w[2], step.seconds)) {
            why = "seconds must be a number above 0 and at most 3600";
            return std::nullopt;
        }
    } else if (verb == "event") {
        step.kind = Step::Kind::Event;
        if (arguments != 1 && arguments != 2) {
            why = "expected 'event NAME [INT]'";
            return std::nullopt;
        }
        step.text = w[1];
        // Keeps "event NAME 0" apart from "event NAME": `number` is 0 in both, and only this flag
        // tells that a value was given.
        step.hasNumber = arguments == 2;
        if (step.hasNumber && !wholeNumber(w[2], INT32_MIN, INT32_MAX, step.number)) {
            why = "the event's value must be a 32-bit whole number";
            return std::nullopt;
        }
    } else if (const std::optional<Step::Kind> bare = bareStep(verb)) {
        step.kind = *bare;
        // A bare verb is its own usage form, so "back now" fails with "expected 'back'".
        if (!expect(0, verb.c_str())) return std::nullopt;
    } else if (verb == "wait-popup") {
        step.kind = Step::Kind::WaitPopup;
        if (!expect(1, "wait-popup CLASS")) return std::nullopt;
        step.text = w[1];
    } else if (verb == "pick") {
        step.kind = Step::Kind::Pick;
        if (!expect(1, "pick INDEX")) return std::nullopt;
        if (!wholeNumber(w[1], 1, 100, step.number)) {
            why = "the index must be a whole number from 1 to 100";
            return std::nullopt;
        }
    } else if (verb == "spins" || verb == "open") {
        step.kind = verb == "spins" ? Step::Kind::Spins : Step::Kind::Open;
        if (!expect(1, verb == "spins" ? "spins N" : "open LEVEL")) return std::nullopt;
        // The lower bound differs by verb: "spins 0" is a valid step, while "open 0" is refused
        // because levels start at 1.
        if (!wholeNumber(w[1], verb == "spins" ? 0 : 1, 100000, step.number)) {
            why = verb == "spins" ? "spins must be a whole number from 0 to 100000"
                                  : "the level must be a whole number from 1 to 100000";
            return std::nullopt;
        }
    } else {
        why = "unknown step '" + verb + "'";
        return std::nullopt;
    }
    return step;
}

// Builds a step that needs no checking, for the built-in road. Only an event gets `hasNumber`, so
// its number is always sent as user data; `line` stays 0, which marks a step that came from no
// script.
Step make(Step::Kind kind, std::string source, int number = 0, std::string text = {}) {
    Step step;
    step.kind = kind;
    step.number = number;
    step.hasNumber = kind == Step::Kind::Event;
    step.text = std::move(text);
    step.source = std::move(source);
    return step;
}

}  // namespace

std::optional<std::vector<Step>> parseScript(const std::string& text, std::string& error, const LevelKnown& known) {
    std::vector<Step> steps;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank lines are skipped, so the number matches what an editor shows.
        ++number;
        // getline leaves the carriage return of a Windows line ending, which would otherwise show
        // up in the error text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A '#' starts a comment even inside a word: "tap a#b" reads as "tap a". Without one, find
        // gives npos and substr keeps the whole line.
        const std::string content = line.substr(0, line.find('#'));
        const std::vector<std::string> w = words(content);
        if (w.empty()) continue;
        std::string why;
        std::optional<Step> step = readStep(w, why);
        // An empty `known` skips the check. Only `open` is checked, as an `event` may carry any
        // number.
        if (step && step->kind == Step::Kind::Open && known && !known(step->number)) {
            why = "level " + std::to_string(step->number) + " is neither bundled nor in the shipped catalogue";
            step.reset();
        }
        if (!step) {
            error = "script line " + std::to_string(number) + ": " + why + ": " + line;
            return std::nullopt;
        }
        step->line = number;
        std::string joined;
        for (const std::string& word : w) joined += (joined.empty() ? "" : " ") + word;
        step->source = "line " + std::to_string(number) + " (" + joined + ")";
        steps.push_back(std::move(*step));
    }
    return steps;
}

std::optional<std::vector<Step>> loadScript(const HostOptions& options, std::string& error) {
    const std::string& path = options.script;
    std::error_code folderError;
    // Tested apart because opening a folder as a file can succeed on Linux and fail only at the
    // read. A missing path is no folder either, and falls through to the open below.
    if (std::filesystem::is_directory(path, folderError)) {
        error = "the script " + path + " is a folder, not a file of steps";
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the script " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << file.rdbuf();
    // Only a read error counts here. An empty file leaves the text empty and is reported below as
    // a script without steps.
    if (file.bad()) {
        error = "cannot read the script " + path;
        return std::nullopt;
    }
    // A level the stub cannot take as its download is one the app ships (or the shipped catalogue
    // is unreadable, which the launch reports itself).
    const LevelKnown known = [&options](int level) {
        std::string why;
        // The order matters: the level being downloaded is accepted first, and a level above
        // kMaxLevelId is refused without asking the stub. The lambda holds `options` by reference,
        // which is fine as it is used only during the parse below.
        return level == options.download ||
               (level <= LevelConfigHandler::kMaxLevelId &&
                !LoopbackStub::isDownloadIndexFree(options.resources, level, why));
    };
    std::optional<std::vector<Step>> steps = parseScript(text.str(), error, known);
    if (steps && steps->empty()) {
        error = "the script " + path + " has no steps";
        return std::nullopt;
    }
    return steps;
}

std::vector<Step> builtInRoad(int level, int spins, int download) {
    using Kind = Step::Kind;
    const std::string spinsText = "spins " + std::to_string(spins);
    // Each action that changes the scene is followed by a wait for the new one, so the next step
    // finds the scene it needs. The road has 10 steps without a download and 16 with one.
    std::vector<Step> road = {
        make(Kind::WaitScene, "wait-scene MainMenuScene", 0, "MainMenuScene"),
        make(Kind::Open, "open " + std::to_string(level), level),
        make(Kind::WaitScene, "wait-scene GameScene", 0, "GameScene"),
        make(Kind::Spins, spinsText, spins),
        make(Kind::Back, "back"),
        make(Kind::WaitScene, "wait-scene MainMenuScene", 0, "MainMenuScene"),
    };
    if (download > 0) {
        const std::string n = std::to_string(download);
        // The level must be listed before the event asks for it, so this wait comes first.
        road.push_back(make(Kind::AwaitLevels, "levels " + n, download));
        road.push_back(make(Kind::Event, "event OPEN_INGAME_SCENE " + n, download, EventNames::OPEN_INGAME_SCENE));
        road.push_back(make(Kind::WaitScene, "wait-scene GameScene", 0, "GameScene"));
        road.push_back(make(Kind::Spins, spinsText, spins));
        road.push_back(make(Kind::Back, "back"));
        road.push_back(make(Kind::WaitScene, "wait-scene MainMenuScene", 0, "MainMenuScene"));
    }
    road.push_back(make(Kind::Background, "background"));
    road.push_back(make(Kind::Wait, "wait 60", 60));  // a second away from the screen
    road.push_back(make(Kind::Foreground, "foreground"));
    // Stays last, and runs from the lobby both branches above end in.
    road.push_back(make(Kind::Exit, "exit"));
    return road;
}

}  // namespace slothost
