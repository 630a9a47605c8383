/*
 * Checks which single extra flag changes which yes-or-no answers a tile gives about transforming,
 * replacing a mystery tile, teaser strips and cascading. A table lists the expected answers per
 * flag, and setFlag turns the flag's name into the matching member on a fresh tile. Two smaller
 * tests cover what the table cannot: answers that differ per reel, and the height derived from the
 * flags.
 */
#include <string>

#include "level/extraflags/AffectedMetersExtraFlag.h"
#include "level/extraflags/ClassicNudgExtraFlag.h"
#include "level/extraflags/ExpandingExtraFlag.h"
#include "level/extraflags/ExpandingSingleExtraFlag.h"
#include "level/extraflags/ReSpinExtraFlag.h"
#include "level/extraflags/ReelLocationExtraFlag.h"
#include "level/extraflags/RubyExtraFlag.h"
#include "level/extraflags/StackedSingleExtraFlag.h"
#include "level/extraflags/StickyExtraFlag.h"
#include "level/extraflags/TapTileExtraFlag.h"
#include "SpinTestSupport.h"

namespace {

using TilePredicatesTest = ContractTest;

// Gives the container the one flag named.
void setFlag(ExtraflagsContainer& flags, const std::string& flag) {
    // Sets one member and leaves the others untouched, so the container must start out plain for
    // the flag to stand alone.
    if (flag == "Transformer") {
        flags.transformerExtraFlag = std::make_shared<TransformerExtraFlag>();
    } else if (flag == "Mega") {
        // Two by two, so the tile is higher than one row and cannot cascade.
        flags.megaExtraFlag = std::make_shared<MegaExtraFlag>(2, 2);
    } else if (flag == "Mystery") {
        flags.isMystery = true;
    } else if (flag == "Wild") {
        flags.isWild = true;
    } else if (flag == "NotSubstituteWild") {
        flags.notSubstituteWild = true;
    } else if (flag == "Ruby") {
        flags.rubyExtraFlag = std::make_shared<RubyExtraFlag>();
    } else if (flag == "TapTile") {
        flags.tapTileExtraFlag = std::make_shared<TapTileExtraFlag>();
    } else if (flag == "Expanding") {
        flags.expandingExtraFlag = std::make_shared<ExpandingExtraFlag>();
    } else if (flag == "ExpandingSingle") {
        flags.expandingSingleExtraFlag = std::make_shared<ExpandingSingleExtraFlag>();
    } else if (flag == "Sticky") {
        flags.stickyExtraFlag = std::make_shared<StickyExtraFlag>();
    } else if (flag == "Multiplier") {
        flags.multiplierExtraFlag = std::make_shared<MultiplierExtraFlag>();
    } else if (flag == "ReSpin") {
        flags.reSpinExtraFlag = std::make_shared<ReSpinExtraFlag>();
    } else if (flag == "Stacked") {
        // The largest height, 2, is what rules out cascading here. A list holding only 1 would
        // still allow it.
        flags.stackedExtraFlag = std::make_shared<StackedExtraFlag>(StackedExtraFlag{{1, 2}});
    } else if (flag == "StackedSingle") {
        flags.stackedSingleExtraFlag = std::make_shared<StackedSingleExtraFlag>(StackedSingleExtraFlag{{1, 3}});
    } else if (flag == "ReelLocation") {
        flags.reelLocationExtraFlag = std::make_shared<ReelLocationExtraFlag>();
    } else if (flag == "ClassicNudge") {
        flags.classicNudgExtraFlag = std::make_shared<ClassicNudgExtraFlag>();
    } else if (flag == "AffectedMeters") {
        flags.affectedMetersExtraFlag = std::make_shared<AffectedMetersExtraFlag>();
    } else {
        // A misspelt name in the table ends up here and fails the test, instead of passing as a
        // plain tile. A fatal assertion leaves only this function, and it needs the function to
        // return void.
        ASSERT_EQ(flag, "none");
    }
}

// One row of the table: the name understood by setFlag, then the four expected answers.
struct FlagCase {
    const char* flag;
    bool eligibleToTransform;
    bool validMysteryReplacer;
    bool teaserStripFlag;
    bool eligibleForCascading;
};

// One flag at a time on an otherwise plain tile.
TEST_F(TilePredicatesTest, EachFlagAloneDecidesTheFourPredicates) {
    // Transformer is the one flag that answers like a plain tile in every column. Mega is the
    // other flag that does not count for teaser strips, but it fails the remaining three as well.
    const FlagCase cases[] = {
        // flag                 transform  replacer  teaser  cascading
        {"none",                true,      true,     false,  true},
        {"Transformer",         true,      true,     false,  true},
        {"Mega",                false,     false,    false,  false},
        {"Mystery",             false,     false,    true,   true},
        {"Wild",                false,     true,     true,   true},
        {"NotSubstituteWild",   false,     false,    true,   true},
        {"Ruby",                false,     false,    true,   true},
        {"TapTile",             false,     false,    true,   true},
        {"Expanding",           false,     false,    true,   true},
        {"ExpandingSingle",     false,     false,    true,   true},
        {"Sticky",              false,     true,     true,   true},
        {"Multiplier",          false,     true,     true,   true},
        {"ReSpin",              false,     true,     true,   false},
        {"Stacked",             false,     false,    true,   false},
        {"StackedSingle",       false,     false,    true,   false},
        {"ReelLocation",        false,     true,     true,   false},
        {"ClassicNudge",        false,     true,     true,   false},
        {"AffectedMeters",      false,     true,     true,   true},
    };
    for (const FlagCase& flagCase : cases) {
        SCOPED_TRACE(flagCase.flag);
        // Built anew for each row, so flags do not pile up from one case to the next.
        SlotTile tile = makeTile(1, flagCase.flag, {1.0f, 1.0f, 1.0f});
        setFlag(tile.extraFlags, flagCase.flag);
        EXPECT_EQ(tile.isEligibleToTransform(), flagCase.eligibleToTransform);
        EXPECT_EQ(tile.isValidMysteryReplacer(), flagCase.validMysteryReplacer);
        EXPECT_EQ(tile.hasExtraFlagsEligibleForTeaserStrip(), flagCase.teaserStripFlag);
        // No reel is marked as most valuable on this tile, so the strip answer has to come from
        // the flag alone.
        EXPECT_EQ(tile.isPartOfTeaserStrip(1), flagCase.teaserStripFlag);
        EXPECT_EQ(tile.isEligibleForCascading(), flagCase.eligibleForCascading);
    }
}

TEST_F(TilePredicatesTest, TeaserStripFollowsTheMostValuableSymbolPerReel) {
    SlotTile tile = makeTile(1, "Seven", {1.0f, 1.0f, 1.0f});
    // No flag is set, so only this list decides, and it does so reel by reel.
    tile.isMostHighValueSymbol = {false, true, false};
    EXPECT_FALSE(tile.isPartOfTeaserStrip(0));
    EXPECT_TRUE(tile.isPartOfTeaserStrip(1));
    // The list has three entries, so index 3 is the first one refused.
    expectViolation([&] { tile.isPartOfTeaserStrip(3); }, "reelIndex < isMostHighValueSymbol.size()");
}

TEST_F(TilePredicatesTest, MaxHeightIsTheLargestPossibleHeight) {
    EXPECT_EQ(makeTile(1, "Plain", {1.0f}).extraFlags.getMaxHeight(), 1);
    // The largest entry counts, not the last: {2, 4, 1} gives 4.
    EXPECT_EQ(makeStackedTile(2, "Tower", {1.0f}, {2, 4, 1}).extraFlags.getMaxHeight(), 4);
    // Of the mega tile's two sizes the second is the height, so 2 by 3 gives 3.
    EXPECT_EQ(makeMegaTile(3, "Giant", {1.0f}, 2, 3).extraFlags.getMaxHeight(), 3);
    // A stacked flag whose only height is 1 does not stand in the way of cascading.
    EXPECT_TRUE(makeStackedTile(4, "Flat", {1.0f}, {1}).isEligibleForCascading());
    // A stacked flag without heights has no largest one, so asking for it stops rather than
    // falling back to 1.
    expectViolation([] { makeStackedTile(5, "None", {1.0f}, {}).extraFlags.getMaxHeight(); },
                    "maxElementIt != heights.cend()");
}

}  // namespace
