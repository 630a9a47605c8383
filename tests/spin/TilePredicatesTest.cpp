#include <functional>

#include "level/AffectedMetersExtraFlag.h"
#include "level/ClassicNudgExtraFlag.h"
#include "level/ExpandingExtraFlag.h"
#include "level/ExpandingSingleExtraFlag.h"
#include "level/ReSpinExtraFlag.h"
#include "level/ReelLocationExtraFlag.h"
#include "level/RubyExtraFlag.h"
#include "level/StackedSingleExtraFlag.h"
#include "level/StickyExtraFlag.h"
#include "level/TapTileExtraFlag.h"
#include "SpinTestSupport.h"

namespace {

using TilePredicatesTest = ContractTest;

struct FlagCase {
    const char* flag;
    std::function<void(ExtraflagsContainer&)> set;
    bool eligibleToTransform;
    bool validMysteryReplacer;
    bool teaserStripFlag;
    bool eligibleForCascading;
};

// One flag at a time on an otherwise plain tile.
TEST_F(TilePredicatesTest, EachFlagAloneDecidesTheFourPredicates) {
    const FlagCase cases[] = {
        {"none", [](ExtraflagsContainer&) {}, true, true, false, true},
        {"Transformer", [](ExtraflagsContainer& f) { f.transformerExtraFlag = std::make_shared<TransformerExtraFlag>(); }, true, true, false, true},
        {"Mega", [](ExtraflagsContainer& f) { f.megaExtraFlag = std::make_shared<MegaExtraFlag>(2, 2); }, false, false, false, false},
        {"Mystery", [](ExtraflagsContainer& f) { f.isMystery = true; }, false, false, true, true},
        {"Wild", [](ExtraflagsContainer& f) { f.isWild = true; }, false, true, true, true},
        {"NotSubstituteWild", [](ExtraflagsContainer& f) { f.notSubstituteWild = true; }, false, false, true, true},
        {"Ruby", [](ExtraflagsContainer& f) { f.rubyExtraFlag = std::make_shared<RubyExtraFlag>(); }, false, false, true, true},
        {"TapTile", [](ExtraflagsContainer& f) { f.tapTileExtraFlag = std::make_shared<TapTileExtraFlag>(); }, false, false, true, true},
        {"Expanding", [](ExtraflagsContainer& f) { f.expandingExtraFlag = std::make_shared<ExpandingExtraFlag>(); }, false, false, true, true},
        {"ExpandingSingle", [](ExtraflagsContainer& f) { f.expandingSingleExtraFlag = std::make_shared<ExpandingSingleExtraFlag>(); }, false, false, true, true},
        {"Sticky", [](ExtraflagsContainer& f) { f.stickyExtraFlag = std::make_shared<StickyExtraFlag>(); }, false, true, true, true},
        {"Multiplier", [](ExtraflagsContainer& f) { f.multiplierExtraFlag = std::make_shared<MultiplierExtraFlag>(); }, false, true, true, true},
        {"ReSpin", [](ExtraflagsContainer& f) { f.reSpinExtraFlag = std::make_shared<ReSpinExtraFlag>(); }, false, true, true, false},
        {"Stacked", [](ExtraflagsContainer& f) { f.stackedExtraFlag = std::make_shared<StackedExtraFlag>(StackedExtraFlag{{1, 2}}); }, false, false, true, false},
        {"StackedSingle", [](ExtraflagsContainer& f) { f.stackedSingleExtraFlag = std::make_shared<StackedSingleExtraFlag>(StackedSingleExtraFlag{{1, 3}}); }, false, false, true, false},
        {"ReelLocation", [](ExtraflagsContainer& f) { f.reelLocationExtraFlag = std::make_shared<ReelLocationExtraFlag>(); }, false, true, true, false},
        {"ClassicNudge", [](ExtraflagsContainer& f) { f.classicNudgExtraFlag = std::make_shared<ClassicNudgExtraFlag>(); }, false, true, true, false},
        {"AffectedMeters", [](ExtraflagsContainer& f) { f.affectedMetersExtraFlag = std::make_shared<AffectedMetersExtraFlag>(); }, false, true, true, true},
    };
    for (const FlagCase& flagCase : cases) {
        SCOPED_TRACE(flagCase.flag);
        SlotTile tile = makeTile(1, flagCase.flag, {1.0f, 1.0f, 1.0f});
        flagCase.set(tile.extraFlags);
        EXPECT_EQ(tile.isEligibleToTransform(), flagCase.eligibleToTransform);
        EXPECT_EQ(tile.isValidMysteryReplacer(), flagCase.validMysteryReplacer);
        EXPECT_EQ(tile.hasExtraFlagsEligibleForTeaserStrip(), flagCase.teaserStripFlag);
        EXPECT_EQ(tile.isPartOfTeaserStrip(1), flagCase.teaserStripFlag);
        EXPECT_EQ(tile.isEligibleForCascading(), flagCase.eligibleForCascading);
    }
}

TEST_F(TilePredicatesTest, TeaserStripFollowsTheMostValuableSymbolPerReel) {
    SlotTile tile = makeTile(1, "Seven", {1.0f, 1.0f, 1.0f});
    tile.isMostHighValueSymbol = {false, true, false};
    EXPECT_FALSE(tile.isPartOfTeaserStrip(0));
    EXPECT_TRUE(tile.isPartOfTeaserStrip(1));
    expectViolation([&] { tile.isPartOfTeaserStrip(3); }, "reelIndex < isMostHighValueSymbol.size()");
}

TEST_F(TilePredicatesTest, MaxHeightIsTheLargestPossibleHeight) {
    EXPECT_EQ(makeTile(1, "Plain", {1.0f}).extraFlags.getMaxHeight(), 1);
    EXPECT_EQ(makeStackedTile(2, "Tower", {1.0f}, {2, 4, 1}).extraFlags.getMaxHeight(), 4);
    EXPECT_EQ(makeMegaTile(3, "Giant", {1.0f}, 2, 3).extraFlags.getMaxHeight(), 3);
    EXPECT_TRUE(makeStackedTile(4, "Flat", {1.0f}, {1}).isEligibleForCascading());
    expectViolation([] { makeStackedTile(5, "None", {1.0f}, {}).extraFlags.getMaxHeight(); },
                    "maxElementIt != heights.cend()");
}

}  // namespace
