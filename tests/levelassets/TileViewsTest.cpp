/*
 * Feeds short JSON texts to parseTileViewsSection and checks the views it returns for each tile
 * and state, then tests the lookups of TileViewProperties directly. The texts are put together
 * from elements in one of two forms: the current one nests a view per state under "Properties",
 * the legacy one keeps the members of a flat view beside "ItemKey". The form decides which effect
 * names are known, whether borders are compared and where multiplier views come from. Broken rules
 * are expected as contract violations with a given message, and the reads outside such a check
 * have to get through.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LevelAssetsTestSupport.h"
#include "level/data/SlotTile.h"
#include "levelassets/TileViewsSection.h"
#include "spin/tiles/MultiplierTileProperty.h"
#include "spin/tiles/SimulationTile.h"

namespace {

using Views = std::map<int, TileViewProperties>;
using Names = std::vector<std::string>;
using Id = ProgrammaticAnimationId;

// Raised when two Default views name different borders. "Unique" means one border shared by the
// tiles, not a different one for each.
constexpr const char* kUniqueBorderMessage = "SpineWinBorderAnimationFileName should be unique for all tiles";
constexpr const char* kReelStopMessage = "Programmatic animation not supported for reel stop.";
constexpr const char* kUnknownEffectMessage = "Win Animation doesn't exist";

// Adds the outer braces, so the argument is a list of top-level members. Tests rely on this when
// they append ", \"MultiplierTileViews\": ..." to the text of tileViews.
Views readTileViews(const std::string& members) { return parseTileViewsSection(parseJson("{" + members + "}")); }

// A current-form element: the tile id and the text of its "Properties" object.
std::string current(int id, const std::string& properties) {
    return R"({"ItemKey": )" + std::to_string(id) + R"(, "Properties": )" + properties + "}";
}

// The comma is added only when members follow: legacy(2, "") gives {"ItemKey": 2}, where a
// trailing comma would not be valid JSON.
std::string legacy(int id, const std::string& members) {
    return R"({"ItemKey": )" + std::to_string(id) + (members.empty() ? "" : ", " + members) + "}";
}

// Joins the elements with commas. An empty list gives "TileViews": [], which the parser refuses.
std::string tileViews(const std::vector<std::string>& elements) {
    std::string text = R"("TileViews": [)";
    for (size_t i = 0; i < elements.size(); ++i) {
        text += (i == 0 ? "" : ", ") + elements[i];
    }
    return text + "]";
}

TEST_F(ContractTest, CurrentFormReadsOneViewPerState) {
    const Views views = readTileViews(tileViews({current(3, R"({
        "Default": {"ProgrammaticAnimation": "Blink", "ProgrammaticReelStopAnimation": "Scale",
                    "SpineWinBorderAnimationFileName": "MagicalLightning", "SpineAnimationSound": "winSfx",
                    "SpineAnimationFileName": "win", "spineAnimationSoundStateStuck": "stuckSfx",
                    "spineAnimationStateStuckFileName": "stuck"},
        "Multiplier": {"ProgrammaticAnimation": "Flash"},
        "Expanding": {"SpineAnimationFileName": "grow"}})")}));
    // Each member of the Default view gets a value different from the others, so two fields read
    // into each other's place would show up in the comparison.
    SlotTileView expected;
    expected.programmaticAnimationId = Id::Blink;
    expected.programmaticReelStopAnimationId = Id::Scale;
    expected.spineWinBorderAnimationFileName = "MagicalLightning";
    expected.spineAnimationSound = "winSfx";
    expected.spineAnimation = "win";
    expected.spineAnimationSoundStateStuck = "stuckSfx";
    expected.spineAnimationStateStuckFileName = "stuck";
    const TileViewProperties& tile = views.at(3);
    EXPECT_EQ(tile.getDefaultTileView(), expected);
    // Whole views are compared, so this also shows that nothing set in Default, such as the border
    // or the sounds, is passed on to the other states.
    EXPECT_EQ(tile.getKeyToTileViewMap().at(TileViewDataKey::Multiplier), view(Id::Flash));
    EXPECT_EQ(tile.getExpandingTileView(), view(Id::None, "grow"));
}

TEST_F(ContractTest, TheFirstElementAlonePicksTheForm) {
    // Legacy first: the later "Properties" is an unknown member of a flat view.
    const Views legacyViews = readTileViews(tileViews(
        {legacy(1, R"("WinAnimation": "Custom")"), current(2, R"({"Default": {"ProgrammaticAnimation": "Blink"}})")}));
    // Both end as None for different reasons: "Custom" is a legacy name that stands for no
    // programmatic effect, while the Blink of tile 2 sits inside "Properties", where a legacy read
    // does not look.
    EXPECT_EQ(legacyViews.at(1).getDefaultTileView(), view(Id::None));
    EXPECT_EQ(legacyViews.at(2).getDefaultTileView(), view(Id::None));

    // Current first: every later element must carry "Properties" too.
    expectViolation([] { readTileViews(tileViews({current(1, R"({"Default": {}})"), legacy(2, "")})); },
                    "JSON: missing member \"Properties\"");
}

// "Expand" is split over two views and is not an effect in either. The file name goes to the
// expanding view alone, the sound to both, so the default view has a sound but no animation.
TEST_F(ContractTest, LegacyExpandGivesAnExpandingViewAndADefaultWithoutTheAnimation) {
    const Views views = readTileViews(tileViews({legacy(
        17, R"("WinAnimation": "Expand", "CustomAnimationFileName": "grow", "CustomAnimationSound": "growSfx")")}));
    EXPECT_EQ(views.at(17).getExpandingTileView(), view(Id::None, "grow", "growSfx"));
    EXPECT_EQ(views.at(17).getDefaultTileView(), view(Id::None, "", "growSfx"));
}

// "Custom" is known in the legacy form and unknown in the current one, which refuses "Expand" too.
// In the legacy form "CustomAnimationEffect" wins over "WinAnimation", so Blink with Flash gives
// Flash.
TEST_F(ContractTest, EffectNamesDependOnTheForm) {
    struct Case {
        std::string members;
        Id expected;  // the Default view's win effect; unused when a rule breaks
        // Null when the text has to be read without a violation; otherwise the expected message.
        const char* message;
    };
    // For the reel stop, Blink and Flash are known effects that are refused there, whereas "None"
    // is not a known name at all and gets the other message. A view without an effect leaves the
    // member out. The number 2 is not taken for an effect's index: only strings are read.
    const std::vector<Case> cases = {
        {tileViews({legacy(1, R"("WinAnimation": "Custom")")}), Id::None, nullptr},
        {tileViews({legacy(1, R"("WinAnimation": "Blink", "CustomAnimationEffect": "Flash")")}), Id::Flash, nullptr},
        {tileViews({legacy(1, R"("WinAnimation": "Sparkle")")}), Id::None, kUnknownEffectMessage},
        {tileViews({current(1, R"({"Default": {"ProgrammaticAnimation": "Scale"}})")}), Id::Scale, nullptr},
        {tileViews({current(1, R"({"Default": {"ProgrammaticAnimation": "Custom"}})")}), Id::None,
         kUnknownEffectMessage},
        {tileViews({current(1, R"({"Default": {"ProgrammaticAnimation": "Expand"}})")}), Id::None,
         kUnknownEffectMessage},
        {tileViews({current(1, R"({"Default": {"ProgrammaticReelStopAnimation": "Blink"}})")}), Id::None,
         kReelStopMessage},
        {tileViews({current(1, R"({"Default": {"ProgrammaticReelStopAnimation": "Flash"}})")}), Id::None,
         kReelStopMessage},
        {tileViews({current(1, R"({"Default": {"ProgrammaticReelStopAnimation": "None"}})")}), Id::None,
         kUnknownEffectMessage},
        {tileViews({current(1, R"({"Default": {"ProgrammaticAnimation": 2}})")}), Id::None,
         "JSON: ProgrammaticAnimation should be a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        if (c.message != nullptr) {
            expectViolation([&] { readTileViews(c.members); }, c.message);
        } else {
            EXPECT_EQ(readTileViews(c.members).at(1).getDefaultTileView().programmaticAnimationId, c.expected);
        }
    }
}

// Borders of the Multiplier and Expanding states may differ from the shared one, and a tile may
// have no border at all.
TEST_F(ContractTest, OnlyDefaultViewsShareOneWinBorder) {
    const std::string border = R"("SpineWinBorderAnimationFileName": )";
    // Nothing is asserted about the result, the read only has to finish. Fire and Ice belong to
    // other states and tile 3 names no border, which leaves two equal Default borders to compare.
    readTileViews(tileViews({current(1, "{\"Default\": {" + border + "\"MagicalLightning\"}}"),
                             current(2, "{\"Default\": {" + border + "\"MagicalLightning\"}, \"Multiplier\": {" +
                                            border + "\"Fire\"}, \"Expanding\": {" + border + "\"Ice\"}}"),
                             current(3, R"({"Default": {}})")}));
    expectViolation(
        [&] {
            readTileViews(tileViews({current(1, "{\"Default\": {" + border + "\"MagicalLightning\"}}"),
                                     current(2, "{\"Default\": {" + border + "\"Fire\"}}")}));
        },
        kUniqueBorderMessage);
    // The legacy form does not compare borders.
    readTileViews(tileViews({legacy(1, border + "\"MagicalLightning\""), legacy(2, border + "\"Fire\"")}));
}

// The later element does not merge with the earlier one. Comparing the whole map shows that the
// first element's Multiplier and Expanding views are gone as well.
TEST_F(ContractTest, ARepeatedItemKeyReplacesEveryViewOfTheTile) {
    const Views views = readTileViews(
        tileViews({current(4, R"({"Default": {"ProgrammaticAnimation": "Blink"}, "Multiplier": {}, "Expanding": {}})"),
                   current(4, R"({"Default": {"ProgrammaticAnimation": "Scale"}})")}));
    EXPECT_EQ(views.at(4).getKeyToTileViewMap(), (std::map<TileViewDataKey, SlotTileView>{
                                                     {TileViewDataKey::Default, view(Id::Scale)}}));

    // "Expand" alone gives two views, Default and Expanding. A size of 1 after "Flash" means that
    // both were dropped.
    const Views legacyViews =
        readTileViews(tileViews({legacy(4, R"("WinAnimation": "Expand")"), legacy(4, R"("WinAnimation": "Flash")")}));
    EXPECT_EQ(legacyViews.at(4).getKeyToTileViewMap().size(), 1u);
}

// In the legacy form, multiplier views come from an array of their own and are matched by
// "ItemKey" to a tile that "TileViews" has defined. The tile's default view stays as it was.
TEST_F(ContractTest, LegacyMultiplierViewsJoinDefinedTiles) {
    const Views views = readTileViews(tileViews({legacy(9, R"("WinAnimation": "Blink")")}) +
                                      R"(, "MultiplierTileViews": [{"ItemKey": 9, "CustomAnimationFileName": "x2"}])");
    EXPECT_EQ(views.at(9).getKeyToTileViewMap().at(TileViewDataKey::Multiplier), view(Id::None, "x2"));
    EXPECT_EQ(views.at(9).getDefaultTileView(), view(Id::Blink));
}

TEST_F(ContractTest, BrokenTileViewsStopTheRead) {
    struct Case {
        std::string members;
        const char* message;
    };
    // A repeated key is an error in "MultiplierTileViews", though it replaces the tile in
    // "TileViews". Leaving out the Default state, an empty array and a missing section are errors
    // too, so a successful read has at least one tile. Types are not converted: the text "1" is no
    // tile id and the number 3 is no file name.
    const std::vector<Case> cases = {
        {tileViews({legacy(9, "")}) + R"(, "MultiplierTileViews": [{"ItemKey": 8}])",
         "Missing Tile view from levelAsset json"},
        {tileViews({legacy(9, "")}) + R"(, "MultiplierTileViews": [{"ItemKey": 9}, {"ItemKey": 9}])",
         "Multiplier tile view of tile 9 is defined more than once"},
        {tileViews({legacy(9, "")}) + R"(, "MultiplierTileViews": {"ItemKey": 9})",
         "JSON: MultiplierTileViews should be an array"},
        {tileViews({current(1, R"({"Multiplier": {}})")}), "Default properties should be defined in for tile view"},
        {tileViews({current(1, R"([])")}), "JSON: Properties should be an object"},
        {tileViews({current(1, R"({"Default": {}, "Expanding": "grow"})")}), "JSON: Expanding should be an object"},
        {tileViews({}), "No Tile view defined"},
        {R"("Sounds": [])", "JSON: missing member \"TileViews\""},
        {R"("TileViews": {"ItemKey": 1})", "JSON: TileViews should be an array"},
        {tileViews({R"({"ItemKey": "1"})"}), "JSON: ItemKey should be an integer"},
        {tileViews({legacy(1, R"("CustomAnimationFileName": 3)")}), "JSON: CustomAnimationFileName should be a string"},
        {tileViews({current(1, R"({"Default": {"SpineAnimationSound": ["a"]}})")}),
         "JSON: SpineAnimationSound should be a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        expectViolation([&] { readTileViews(c.members); }, c.message);
    }
}

class TileViewLookupTest : public ContractTest {
protected:
    // Simulation tiles are built from its address, so it is kept in the fixture, which outlives
    // the tiles made in a test.
    SlotTile m_slotTile;

    // Both kinds of tile share the same slot tile. The multiplier property alone makes the lookup
    // ask for the Multiplier view.
    SimulationTile outcomeTile(bool multiplier) {
        SimulationTile tile(&m_slotTile, 1, false);
        if (multiplier) {
            tile.addProperty(std::make_shared<MultiplierTileProperty>(3, true));
        }
        return tile;
    }
};

TEST_F(TileViewLookupTest, AMultiplierTileTakesTheMultiplierViewWithoutFallback) {
    TileViewProperties tile;
    tile.addTileView(TileViewDataKey::Default, view(Id::Scale), 1);
    EXPECT_EQ(tile.getTileView(outcomeTile(false)), view(Id::Scale));
    // The Default view is there but does not stand in for the missing one. Callers must have a
    // view for the state they ask for.
    expectViolation([&] { tile.getTileView(outcomeTile(true)); }, "Tile Animation field is missing from LevelAssetsJson");
    expectViolation([&] { tile.getExpandingTileView(); }, "Expanding tile Animation field is missing from LevelAssetsJson");

    tile.addTileView(TileViewDataKey::Multiplier, view(Id::Flash), 1);
    EXPECT_EQ(tile.getTileView(outcomeTile(true)), view(Id::Flash));
    // A state that has its view cannot be given another. The last argument is the tile's id, which
    // serves here to name the tile in the message.
    expectViolation([&] { tile.addTileView(TileViewDataKey::Multiplier, view(Id::Blink), 1); },
                    "Multiplier tile view of tile 1 is defined more than once");

    // The parser insists on a Default view, but this type does not: a set holding only Expanding
    // can be built and fails later, at the lookup. The message depends on the method that was
    // asked.
    TileViewProperties onlyExpanding;
    onlyExpanding.addTileView(TileViewDataKey::Expanding, view(Id::None, "grow"), 2);
    expectViolation([&] { onlyExpanding.getDefaultTileView(); },
                    "Default tile Animation field is missing from LevelAssetsJson");
    expectViolation([&] { onlyExpanding.getTileView(outcomeTile(false)); },
                    "Tile Animation field is missing from LevelAssetsJson");
}

TEST_F(TileViewLookupTest, PreloadNamesWalkTheViewsInStateOrder) {
    SlotTileView stuck = view(Id::None, "A", "a");
    stuck.spineAnimationStateStuckFileName = "B";
    stuck.spineAnimationSoundStateStuck = "b";
    TileViewProperties tile;
    // Added out of order: the walk follows the states, not the additions.
    tile.addTileView(TileViewDataKey::Expanding, view(Id::None, "A", "a"), 5);
    // This view has neither an animation nor a sound, so it adds nothing to either list, not even
    // an empty name.
    tile.addTileView(TileViewDataKey::Multiplier, view(Id::Scale), 5);
    tile.addTileView(TileViewDataKey::Default, stuck, 5);
    // Default gives A and its stuck animation B, Multiplier gives nothing, Expanding gives A
    // again. Repeated names are kept, so whoever uses the list has to expect them.
    EXPECT_EQ(tile.getSpineAnimationNames(), (Names{"A", "B", "A"}));
    EXPECT_EQ(tile.getSounds(), (Names{"a", "b", "a"}));
}

}  // namespace
