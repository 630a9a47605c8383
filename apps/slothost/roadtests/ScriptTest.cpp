/*
 * Checks the script reader at three levels: parsing text into steps, loading a file with checks
 * that depend on the run's options, and building the default road without a script. Parsing and
 * loading return the steps, or no value with a message in the error string. Loading is the
 * stricter of the two: it also refuses a script without steps and an open of a level that the app
 * would not show. The tables wrap each line in known text, so that its line number is fixed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Options.h"
#include "Script.h"
#include "engine/services/ScratchFolder.h"

namespace {

using slothost::Step;
using Kind = Step::Kind;

TEST(ScriptTest, EachStepReadsItsArgumentsAndKeepsItsLine) {
    const struct Case {
        const char* line;
        Kind kind;
        std::string text;
        int number;
        // Set only where an event carries its optional value, which tells a missing value from a
        // given 0. The steps with a required number leave it false: wait 120 has the number 120
        // and no flag.
        bool hasNumber;
        double seconds;
    } cases[] = {
        {"wait 120", Kind::Wait, "", 120, false, 0},
        {"wait 0", Kind::Wait, "", 0, false, 0},
        {"wait-scene GameScene", Kind::WaitScene, "GameScene", 0, false, 0},
        {"tap **/btnSpin", Kind::Tap, "**/btnSpin", 0, false, 0},
        {"hold btnSpin 1.5", Kind::Hold, "btnSpin", 0, false, 1.5},
        {"event OPEN_INGAME_SCENE 9", Kind::Event, "OPEN_INGAME_SCENE", 9, true, 0},
        {"event RESET_SPIN_BUTTON", Kind::Event, "RESET_SPIN_BUTTON", 0, false, 0},
        {"event X -2147483648", Kind::Event, "X", INT32_MIN, true, 0},
        {"back", Kind::Back, "", 0, false, 0},
        {"background", Kind::Background, "", 0, false, 0},
        {"foreground", Kind::Foreground, "", 0, false, 0},
        {"spins 0", Kind::Spins, "", 0, false, 0},
        {"open 4", Kind::Open, "", 4, false, 0},
        {"pick 3", Kind::Pick, "", 3, false, 0},
        {"wait-popup BonusGamePickAnObject", Kind::WaitPopup, "BonusGamePickAnObject", 0, false, 0},
        {"wait-spin-end", Kind::WaitSpinEnd, "", 0, false, 0},
        {"fast-stop", Kind::FastStop, "", 0, false, 0},
        {"wait-quiet", Kind::WaitQuiet, "", 0, false, 0},
        {"  \tspins   3   # three more", Kind::Spins, "", 3, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        const auto steps = slothost::parseScript(std::string("# a comment\n\n") + c.line + "\r\n", error);
        ASSERT_TRUE(steps.has_value()) << error;
        ASSERT_EQ(steps->size(), 1u);
        const Step& step = steps->front();
        EXPECT_EQ(step.kind, c.kind);
        EXPECT_EQ(step.text, c.text);
        EXPECT_EQ(step.number, c.number);
        EXPECT_EQ(step.hasNumber, c.hasNumber);
        EXPECT_DOUBLE_EQ(step.seconds, c.seconds);
        EXPECT_EQ(step.line, 3);
        // Searching backwards from position 0 can only match at the start, so this is a test for
        // the prefix.
        EXPECT_EQ(step.source.rfind("line 3 (", 0), 0u) << step.source;
    }
}

// A malformed line stops the whole script: its number, what is wrong and the line as written.
TEST(ScriptTest, AMalformedLineIsNamedWithItsNumberAndText) {
    // Three kinds of mistake are told apart: an unknown word, a wrong number of arguments, which
    // answers with the expected form, and a value out of range or of the wrong type, which answers
    // with the limits.
    const struct Case {
        const char* line;
        const char* error;
    } cases[] = {
        {"jump 3", "script line 2: unknown step 'jump': jump 3"},
        {"wait", "script line 2: expected 'wait FRAMES': wait"},
        {"wait -1", "script line 2: frames must be a whole number from 0 to 1000000: wait -1"},
        {"wait 1.5", "script line 2: frames must be a whole number from 0 to 1000000: wait 1.5"},
        {"wait-scene", "script line 2: expected 'wait-scene CLASS': wait-scene"},
        {"tap a b", "script line 2: expected 'tap PATH': tap a b"},
        {"hold btnSpin", "script line 2: expected 'hold PATH SECONDS': hold btnSpin"},
        {"hold btnSpin 0", "script line 2: seconds must be a number above 0 and at most 3600: hold btnSpin 0"},
        {"event", "script line 2: expected 'event NAME [INT]': event"},
        {"event E 2147483648", "script line 2: the event's value must be a 32-bit whole number: event E 2147483648"},
        {"back now", "script line 2: expected 'back': back now"},
        {"spins many", "script line 2: spins must be a whole number from 0 to 100000: spins many"},
        {"open 0", "script line 2: the level must be a whole number from 1 to 100000: open 0"},
        {"pick", "script line 2: expected 'pick INDEX': pick"},
        {"pick 0", "script line 2: the index must be a whole number from 1 to 100: pick 0"},
        {"pick first", "script line 2: the index must be a whole number from 1 to 100: pick first"},
        {"wait-popup", "script line 2: expected 'wait-popup CLASS': wait-popup"},
        {"wait-spin-end 2", "script line 2: expected 'wait-spin-end': wait-spin-end 2"},
        {"fast-stop now", "script line 2: expected 'fast-stop': fast-stop now"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string error;
        // Valid steps on both sides show that one bad line yields no steps at all, not the ones
        // before it, and that the number in the message is that of the bad line.
        EXPECT_FALSE(slothost::parseScript(std::string("back\n") + c.line + "\nback\n", error).has_value());
        EXPECT_EQ(error, c.error);
    }
}

// A script file to load, with the sample resources and no download.
class ScriptFile {
public:
    // The script path is set from the folder, which is already constructed when this body runs. A
    // test may change the options afterwards, before it loads them.
    explicit ScriptFile(const std::string& text, int download = 0) {
        options.resources = SLOTHOST_RESOURCES_DIR;
        options.download = download;
        options.script = folder.path() + "road.txt";
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // written out and the file closed before anything loads it.
        std::ofstream(options.script) << text;
    }
    engine::ScratchFolder folder{"slothost-script"};
    slothost::HostOptions options;
};

TEST(ScriptTest, AScriptOfCommentsIsEmptyAndAMissingFileIsAnError) {
    std::string error;
    // Parsing alone accepts a text without steps and returns an empty list; the refusal belongs to
    // loadScript, as the next test shows.
    const auto steps = slothost::parseScript("# nothing\n   \n", error);
    ASSERT_TRUE(steps.has_value());
    EXPECT_TRUE(steps->empty());
    slothost::HostOptions options;
    options.script = "/nonexistent/slothost-script.txt";
    EXPECT_FALSE(slothost::loadScript(options, error).has_value());
    EXPECT_EQ(error, "cannot read the script /nonexistent/slothost-script.txt");
}

// Nothing to play is a mistake in the command line, not a road that passes.
TEST(ScriptTest, AFileWithoutStepsAndAFolderAreRefused) {
    ScriptFile comments("# only a comment\n\n   \n");
    std::string error;
    EXPECT_FALSE(slothost::loadScript(comments.options, error).has_value());
    EXPECT_EQ(error, "the script " + comments.options.script + " has no steps");

    ScriptFile folder("");
    // Points the script at the folder itself instead of the file in it. On Linux a folder can be
    // opened for reading and fails only on the read, so without a check of its own it could pass
    // for a file without steps.
    folder.options.script = folder.folder.path();
    EXPECT_FALSE(slothost::loadScript(folder.options, error).has_value());
    EXPECT_EQ(error, "the script " + folder.folder.path() + " is a folder, not a file of steps");
}

// The lobby shows tiles for the bundled levels, the shipped catalogue's rows and the level the run
// downloads (9 is none of the others in the sample); any other `open` is refused as written.
TEST(ScriptTest, AnOpenOfALevelTheAppDoesNotShipIsRefusedWhenTheScriptIsRead) {
    // The same level can go either way: 9 is accepted when the run downloads 9 and refused when
    // the download is 0, which stands for none. The row with extra spaces shows that the message
    // keeps the line as written, although parsing skips the spaces.
    const struct Case {
        const char* line;
        int download;
        const char* error;  // empty: accepted
    } cases[] = {
        {"open 1", 0, ""},
        {"open 4", 0, ""},
        {"open 9", 9, ""},
        {"open 99", 0, "script line 2: level 99 is neither bundled nor in the shipped catalogue: open 99"},
        {"open  9 ", 0, "script line 2: level 9 is neither bundled nor in the shipped catalogue: open  9 "},
        {"open 10000", 0, "script line 2: level 10000 is neither bundled nor in the shipped catalogue: open 10000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptFile file(std::string("wait-scene MainMenuScene\n") + c.line + "\n", c.download);
        std::string error;
        const auto steps = slothost::loadScript(file.options, error);
        // The first character of an empty C string is 0, so a row with an empty error expects
        // steps. The error string is new for each row and must then still be empty.
        EXPECT_EQ(steps.has_value(), *c.error == 0) << error;
        EXPECT_EQ(error, c.error);
    }
}

// The download's part of the road comes between the first return and the background.
TEST(ScriptTest, TheBuiltInRoadOpensTheDownloadAfterTheFirstReturn) {
    // Reduces the steps to their source texts, so a whole road is compared at once and a
    // difference prints readable steps. Built-in steps hold the bare text, without the line prefix
    // that parsed ones carry.
    const auto sources = [](const std::vector<Step>& steps) {
        std::vector<std::string> text;
        for (const Step& step : steps) text.push_back(step.source);
        return text;
    };
    // The arguments are level 1, 10 spins and no download, and they show up as open 1 and spins
    // 10.
    const std::vector<std::string> plain = {"wait-scene MainMenuScene", "open 1", "wait-scene GameScene", "spins 10",
                                            "back", "wait-scene MainMenuScene", "background", "wait 60",
                                            "foreground", "exit"};
    EXPECT_EQ(sources(slothost::builtInRoad(1, 10, 0)), plain);
    std::vector<std::string> download = plain;
    // Index 6 is the background step, so the insertion lands right after the first return to
    // MainMenuScene. The added part uses the same 10 spins and ends in MainMenuScene too, so the
    // rest of the road starts from the same scene with or without a download.
    download.insert(download.begin() + 6, {"levels 9", "event OPEN_INGAME_SCENE 9", "wait-scene GameScene",
                                           "spins 10", "back", "wait-scene MainMenuScene"});
    EXPECT_EQ(sources(slothost::builtInRoad(1, 10, 9)), download);
}

}  // namespace
