/*
 * Runs SceneValidator over scene files and inline text and compares the returned list of problem
 * strings with what each input should give. An empty list means a sound scene; unknown fields,
 * duplicate tags, missing references and outright load failures all come back as text in the same
 * list. Most checks look for a fragment through contains, and a check on the list's size is added
 * where extra problems must also fail the test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "EditorTest.h"
#include "engine/editor/SceneValidator.h"

using namespace engine;
using editor_test::EditorTest;

namespace {

class SceneValidatorTest : public EditorTest {};

// Matches a fragment inside any one problem, so a caller can leave out the file name or other
// surrounding text. It says nothing about how many problems there are.
bool contains(const std::vector<std::string>& problems, const std::string& text) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

}  // namespace

TEST_F(SceneValidatorTest, WellFormedScenesHaveNoProblems) {
    for (const char* file : {"Nested.csb", "Outer.csb", "FlashFx.csb", "Custom.csb", "AllTypes.csb", "Popup.csb",
                             "bad/MissingAssets.csb"}) {
        // Comparing with an empty vector instead of testing empty() makes a failure print the
        // problems themselves.
        EXPECT_EQ(SceneValidator::validateFile(file), std::vector<std::string>{}) << file;
    }
}

TEST_F(SceneValidatorTest, ReportsWhatTheLoaderTolerates) {
    const std::vector<std::string> problems = SceneValidator::validateFile("bad/Problems.csb");
    const char* expected[] = {
        "top level: unknown field 'colour'",
        "node 'root' (Node): unknown field 'colour'",
        "node 'root/b' (Sprite): unknown field 'picture'",
        "node 'root/b' (Sprite): action tag 2 is also used by node 'root/a'",
        "timeline: unknown field 'speed'",
        "timeline animation 'A' is defined twice",
        "timeline track 0: no node of scene 'Problems.csb' has action tag 9",
        "timeline track 1: unknown field 'extra'",
    };
    for (const char* text : expected) {
        EXPECT_TRUE(contains(problems, text)) << text;
    }
    // contains would let additional problems pass; the equal count, eight here, shows that nothing
    // beyond the expected texts is reported.
    EXPECT_EQ(problems.size(), std::size(expected));

    // An event track bound to no node is allowed by the loader (its events come without node).
    EXPECT_EQ(SceneValidator::validateFile("Anim.csb"),
              std::vector<std::string>{"timeline track 9: no node of scene 'Anim.csb' has action tag 99"});
    EXPECT_TRUE(contains(SceneValidator::validateFile("bad/MissingNested.csb"),
                         "nested scene 'NoSuchScene.csb' not found"));
    EXPECT_TRUE(contains(SceneValidator::validateFile("bad/BadTarget.csb"), "target 'a/missing' does not resolve"));
    // The fragment stops before the name of the scene that closes the loop, so one text serves
    // both a scene including itself and a longer cycle.
    for (const char* file : {"bad/SelfInclude.csb", "bad/LoopA.csb"}) {
        EXPECT_TRUE(contains(SceneValidator::validateFile(file), "nested scenes loop back to")) << file;
    }
}

TEST_F(SceneValidatorTest, LoadFailuresAreProblemsToo) {
    struct Case {
        const char* file;
        const char* problem;
    };
    const Case cases[] = {
        {"bad/NoSuchFile.csb", "file not found"},
        {"bad/Malformed.csb", "malformed JSON"},
        {"bad/UnknownType.csb", "unknown type 'PageView'"},
        {"bad/BadField.csb", "field 'position' expects [x, y]"},
        {"bad/WrongFormat.csb", "format"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems = SceneValidator::validateFile(c.file);
        // ASSERT, because problems[0] is read next. A file that fails to load yields exactly one
        // problem.
        ASSERT_EQ(problems.size(), 1u) << c.file;
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    }
    // A timeline whose target scene cannot be found.
    std::string text = R"({"format": "scene/1", "timeline": {"targetScene": "Elsewhere.csb", "tracks": []}})";
    EXPECT_TRUE(contains(SceneValidator::validateText(text, "/x/Orphan.csb"), "target scene 'Elsewhere.csb' not found"));
}
