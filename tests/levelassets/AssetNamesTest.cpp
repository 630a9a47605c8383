/*
 * Feeds the same refused and accepted file names to a table of section readers and checks that
 * they all apply the same rule. Each row wraps a name in a small section that is valid apart from
 * that name, and builds the message its refusal should carry. The test crosses the rows with the
 * names, so covering another reader or another name takes one more entry.
 */
#include <functional>
#include <string>
#include <vector>

#include "LevelAssetsTestSupport.h"
#include "levelassets/AnimationDataParser.h"
#include "levelassets/LevelAnimationSoundsParser.h"
#include "levelassets/LevelAssetsData.h"
#include "levelassets/PopAndDropAnimationDataParser.h"
#include "levelassets/TileViewsSection.h"

namespace {

// Each reader of a section, given the text of a name where the section has one.
struct Reader {
    const char* what;
    // Has to return normally for an accepted name, so the text around the name must satisfy the
    // other rules of its section.
    std::function<void(const std::string& name)> read;
    // Takes the name as the message shows it, which differs from the raw name when that holds a
    // NUL.
    std::function<std::string(const std::string& name)> message;
};

// Turns ..\win into "..\\win", quotes included, so that the parser gets back exactly the given
// characters. Only backslash, quote and NUL are escaped; JSON does not allow other control
// characters bare in a string, so a name with one needs its own branch here.
std::string quotedJson(const std::string& name) {
    std::string text = "\"";
    for (char c : name) {
        if (c == '\\' || c == '"') {
            text += '\\';
            text += c;
        } else if (c == '\0') {
            text += "\\u0000";
        } else {
            text += c;
        }
    }
    return text + "\"";
}

std::string refusal(const std::string& section, const std::string& key, const std::string& name) {
    return section + ": " + key + " \"" + name + "\" should be a plain file name";
}

std::vector<Reader> readers() {
    return {
        {"current tile view animation",
         [](const std::string& name) {
             parseTileViewsSection(parseJson(R"({"TileViews": [{"ItemKey": 1, "Properties": {"Default": {"SpineAnimationFileName": )" +
                                             quotedJson(name) + "}}}]}"));
         },
         [](const std::string& name) { return refusal("TileViews", "SpineAnimationFileName", name); }},
        {"current tile view stuck sound",
         [](const std::string& name) {
             // The sound sits in a second state beside "Default", which may be empty.
             parseTileViewsSection(parseJson(
                 R"({"TileViews": [{"ItemKey": 1, "Properties": {"Default": {}, "Expanding": {"spineAnimationSoundStateStuck": )" +
                 quotedJson(name) + "}}}]}"));
         },
         [](const std::string& name) { return refusal("TileViews", "spineAnimationSoundStateStuck", name); }},
        {"legacy tile view border",
         [](const std::string& name) {
             // In the legacy form the name is a member of the view itself and not of a state under
             // "Properties".
             parseTileViewsSection(
                 parseJson(R"({"TileViews": [{"ItemKey": 1, "SpineWinBorderAnimationFileName": )" + quotedJson(name) + "}]}"));
         },
         [](const std::string& name) { return refusal("TileViews", "SpineWinBorderAnimationFileName", name); }},
        {"legacy multiplier view sound",
         [](const std::string& name) {
             parseTileViewsSection(parseJson(
                 R"({"TileViews": [{"ItemKey": 1}], "MultiplierTileViews": [{"ItemKey": 1, "CustomAnimationSound": )" +
                 quotedJson(name) + "}]}"));
         },
         [](const std::string& name) { return refusal("MultiplierTileViews", "CustomAnimationSound", name); }},
        {"animation data animation",
         [](const std::string& name) {
             // The object does not tell which section it came from, so the caller passes the label
             // that the message starts with.
             AnimationDataParser().parse(parseJson(R"({"Animation": )" + quotedJson(name) + R"(, "Sound": "s"})"),
                                         "LevelWideTransformAnimation");
         },
         [](const std::string& name) { return refusal("LevelWideTransformAnimation", "Animation", name); }},
        {"pop-and-drop sound",
         [](const std::string& name) {
             PopAndDropAnimationDataParser().parse(parseJson(
                 R"({"PopAndDropAnimation": [{"Default": {"Animation": "pop", "Sound": )" + quotedJson(name) + "}}]}"));
         },
         [](const std::string& name) { return refusal("PopAndDropAnimation Default", "Sound", name); }},
        {"level animation sound",
         [](const std::string& name) {
             // The entry is run once for each name and the storage refuses a type it already
             // holds, so the data must be new each time.
             LevelAssetsData data;
             LevelAnimationSoundsParser(data).parseLevelAnimationSounds(parseJson(
                 R"([{"AnimationsType": "PerReel", "AnimationSoundNames": {"winAnimation": )" + quotedJson(name) + "}}]"));
         },
         [](const std::string& name) { return refusal("LevelAnimationSounds", "winAnimation", name); }},
    };
}

TEST_F(ContractTest, NamesFromThePresentationFileStayInsideTheLevelsFolders) {
    struct Refused {
        // A std::string built with an explicit length keeps an inner NUL: "win\0x" with length 5
        // stays five characters, while the bare literal would end at "win".
        std::string name;
        std::string shown;
    };
    // A NUL is shown escaped so that the message is not cut at it.
    const std::vector<Refused> refused = {{"gfx/win", "gfx/win"}, {"..\\win", "..\\win"}, {"..", ".."},
                                          {"a..b", "a..b"},       {".hidden", ".hidden"},   {std::string("win\0x", 5), "win\\0x"}};
    // A single dot inside a name is accepted, as in "reel-stop.v2", while two in a row or one at
    // the start are refused above.
    const std::vector<std::string> accepted = {"MagicalLightning", "win_2", "reel-stop.v2"};
    for (const Reader& reader : readers()) {
        SCOPED_TRACE(reader.what);
        for (const Refused& name : refused) {
            SCOPED_TRACE(name.shown);
            expectViolation([&] { reader.read(name.name); }, reader.message(name.shown));
        }
        for (const std::string& name : accepted) {
            SCOPED_TRACE(name);
            // Returning is the whole check, since a refusal would raise a violation and fail the
            // test.
            reader.read(name);
        }
    }
}

}  // namespace
