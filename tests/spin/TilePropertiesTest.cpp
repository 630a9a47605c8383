/*
 * Pins how marks, the TileProperty objects, live on a SimulationTile: one per type, listed in type
 * order, and shared between a tile and its copies. The tests attach marks to a tile built over a
 * slot tile, read them back by type, and use pointer identity or use_count to see who holds them.
 * The pool tests rest on the same ownership, because a mark becomes reusable once the pool is its
 * sole holder. The rest checks contract messages, the counting of mega multipliers and the split
 * flag.
 */
#include <functional>
#include <typeinfo>

#include "level/extraflags/ExtraflagsContainer.h"
#include "level/extraflags/StackedSingleExtraFlag.h"
#include "spin/grid/ExpandedTile.h"
#include "spin/tiles/BlankTileProperty.h"
#include "spin/tiles/ExpandedTileProperty.h"
#include "spin/tiles/MegaMultiplierTileDuplicationDetector.h"
#include "spin/tiles/MegaTileProperty.h"
#include "spin/tiles/MultiplierTile.h"
#include "spin/tiles/MultiplierTileProperty.h"
#include "spin/tiles/PieceOfMegaTileProperty.h"
#include "spin/tiles/ReplacedByMysteryProperty.h"
#include "spin/tiles/ReplacedByTransformProperty.h"
#include "spin/tiles/ReplacedByTransformerTile.h"
#include "spin/tiles/SimulationTile.h"
#include "spin/tiles/TilePropertyPool.h"
#include "spin/tiles/TransformerTileProperty.h"
#include "SpinTestSupport.h"

namespace {

using Type = TileProperty::Type;

class TilePropertiesTest : public ContractTest {
protected:
    // Tiles under test are built from this member's address, so it has to outlive them; the
    // fixture gives each test a new one.
    SlotTile plain = makeTile(1, "Plain", {1.0f, 1.0f});
};

TEST_F(TilePropertiesTest, ASecondPropertyOfATypeReplacesTheFirst) {
    SimulationTile tile(&plain, 1);
    tile.addProperty(std::make_shared<MultiplierTileProperty>(2, true));
    // Same type as the mark above, so value 5 replaces value 2 instead of joining it; the name
    // list below would otherwise show two entries.
    tile.addProperty(std::make_shared<MultiplierTileProperty>(5, false));
    const auto multiplier = tile.getProperty<MultiplierTileProperty>(Type::Multiplier);
    EXPECT_EQ(multiplier->getValue(), 5);
    EXPECT_FALSE(multiplier->isInvolvedInWin());
    EXPECT_EQ(tile.getProperties().getPropertyTypeNames(), "MultiplierTileProperty");
}

TEST_F(TilePropertiesTest, PropertiesIterateInTypeOrderAndRemoveOneType) {
    SimulationTile tile(&plain, 2);
    auto mega = std::make_shared<MegaTileProperty>(3);
    // Added as transformer, mystery, mega but listed as mystery, mega, transformer: the order
    // comes from the type's number, not from the order of adding.
    tile.addProperty(std::make_shared<TransformerTileProperty>(1, 50, 4, true, false));
    tile.addProperty(std::make_shared<ReplacedByMysteryProperty>(SimulationTile(&plain, 2)));
    tile.addProperty(mega);
    EXPECT_EQ(tile.getProperties().getPropertyTypeNames(),
              "ReplacedByMysteryProperty, MegaTileProperty, TransformerTileProperty");
    tile.removeProperty(Type::ReplacedByMystery);
    tile.removeProperty(Type::Blank);  // absent: nothing happens
    EXPECT_EQ(tile.getProperties().getPropertyTypeNames(), "MegaTileProperty, TransformerTileProperty");
    // Asking for the base class accepts whatever mark sits under the type, so this line compares
    // identity only.
    EXPECT_EQ(tile.getProperty<TileProperty>(Type::Mega), mega);
    EXPECT_EQ(tile.findProperty<MegaTileProperty>(Type::Mega), mega.get());
    // findProperty answers null both when the type holds a mark of another class, as here, and
    // when the type is absent, as on the next line. getProperty raises a violation in these two
    // situations, as the next test shows.
    EXPECT_EQ(tile.findProperty<MultiplierTileProperty>(Type::Mega), nullptr);
    EXPECT_EQ(tile.findProperty<MultiplierTileProperty>(Type::Multiplier), nullptr);
}

TEST_F(TilePropertiesTest, BrokenRulesStopWithTheirMessage) {
    SlotTile wild = makeTile(2, "Wild", {1.0f, 1.0f});
    wild.extraFlags.isWild = true;
    SimulationTile tile(&plain, 1);
    tile.addProperty(std::make_shared<MultiplierTileProperty>(2, true));
    // Each action is stored first and run in the loop below. The lambdas capture by reference, so
    // tile and wild must stay alive until the loop ends. The tile holds only a multiplier, which
    // makes Blank a missing type and Multiplier a present type asked for with the wrong class.
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { tile.addProperty(nullptr); }, "Cannot add a property with value null"},
        {[&] { tile.getProperty<BlankTileProperty>(Type::Blank); }, "Trying to access a non existent property"},
        {[&] { tile.getProperty<MegaTileProperty>(Type::Multiplier); }, "Wrong Property type expected"},
        {[&] { SimulationTile(nullptr, 1); }, "tile should not be null"},
        {[&] { SimulationTile(&plain, 0); }, "height should be >= 1"},
        {[&] { MultiplierTile(0, true); }, "multiplier Value should be >= 1"},
        {[&] { ExpandedTileProperty(nullptr); }, "Invalid expanding slot tile"},
        {[&] { ReplacedByTransformProperty(nullptr); }, "Invalid replaced slot tile"},
        {[&] { ReplacedByTransformProperty{&wild}; }, "m_replacedSlotTile->isEligibleToTransform()"},
        {[&] { MegaTileProperty(0); }, "m_reelCount > 0"},
        {[&] { PieceOfMegaTileProperty(nullptr); }, "m_megaOriginMegaTile != nullptr"},
        {[&] { ExpandedTile(nullptr, TilePosition(0, 0), true, {}); }, "m_tile != nullptr"},
    };
    for (const auto& [action, message] : cases) {
        // The expected message doubles as the trace label, so a failing entry identifies itself.
        SCOPED_TRACE(message);
        expectViolation(action, message);
    }
}

// Copies share the mark objects; clones are new objects, but a cloned mega piece still belongs
// to the same mega tile.
TEST_F(TilePropertiesTest, CopiesShareAndClonesKeepTheMegaOrigin) {
    SimulationTile origin(&plain, 2);
    auto mega = std::make_shared<MegaTileProperty>(3);
    origin.addProperty(mega);
    // The piece points at the very mega mark the tile carries, which gives the clone check below
    // an address to compare with.
    origin.addProperty(std::make_shared<PieceOfMegaTileProperty>(mega));
    origin.addProperty(std::make_shared<MultiplierTileProperty>(4, true));

    const SimulationTile copy = origin;
    for (Type type : {Type::Mega, Type::PieceOfMega, Type::Multiplier}) {
        EXPECT_EQ(copy.getProperty<TileProperty>(type), origin.getProperty<TileProperty>(type));
    }
    EXPECT_EQ(copy.getHeight(), 2);

    SimulationTile clone(&plain, 2);
    // Cloning adds to a tile that has no marks yet, so every mark found on it afterwards came from
    // this call.
    clone.addPropertyClones(origin.getProperties());
    for (Type type : {Type::Mega, Type::PieceOfMega, Type::Multiplier}) {
        EXPECT_NE(clone.getProperty<TileProperty>(type), origin.getProperty<TileProperty>(type));
    }
    // The clone also has a new Mega mark with the same reel count of 3, so only the address tells
    // that the piece still refers to the original and not to that new one.
    EXPECT_EQ(clone.getProperty<PieceOfMegaTileProperty>(Type::PieceOfMega)->getMegaOriginMegaTile(), mega);
    EXPECT_EQ(clone.getProperty<MegaTileProperty>(Type::Mega)->getReelCount(), 3);
    EXPECT_EQ(clone.getProperty<MultiplierTileProperty>(Type::Multiplier)->getValue(), 4);
}

// Copying, moving and assigning tiles keep exactly the marks each one holds: an assignment lets
// go of the marks it replaces, a moved-from tile has none left, and a tile assigned itself or
// a tile without marks ends as its source.
TEST_F(TilePropertiesTest, CopiesMovesAndAssignmentsHoldExactlyTheirMarks) {
    // Each of these locals holds one reference itself, so a use_count of 1 below means that no
    // tile holds the mark any more.
    auto multiplier = std::make_shared<MultiplierTileProperty>(3, false);
    auto blank = std::make_shared<BlankTileProperty>();
    auto transformer = std::make_shared<TransformerTileProperty>(1, 50, 4, true, false);
    const auto names = [](const SimulationTile& tile) { return tile.getProperties().getPropertyTypeNames(); };

    SimulationTile source(&plain, 1);
    source.addProperty(multiplier);
    source.addProperty(transformer);
    SimulationTile target(&plain, 2);
    target.addProperty(blank);
    // The target starts with a type the source lacks, Blank, and one they share, Multiplier; the
    // assignment has to drop the first and replace the second.
    target.addProperty(std::make_shared<MultiplierTileProperty>(9, true));

    target = source;
    EXPECT_EQ(names(target), "MultiplierTileProperty, TransformerTileProperty");
    EXPECT_EQ(target.getHeight(), 1);
    EXPECT_EQ(blank.use_count(), 1);  // the replaced marks are released
    // Three holders: the local variable, source and target.
    EXPECT_EQ(multiplier.use_count(), 3);
    const SimulationTile& alias = target;
    // Source and target are the same object here. An assignment that let go of its own marks
    // before copying would lose them, and the count would fall to 2.
    target = alias;
    EXPECT_EQ(multiplier.use_count(), 3);

    SimulationTile moved(std::move(target));
    EXPECT_EQ(names(moved), "MultiplierTileProperty, TransformerTileProperty");
    EXPECT_TRUE(target.getProperties().empty());  // NOLINT(bugprone-use-after-move): moved-from state is pinned
    // The move hands target's reference over to moved, so the holders are the local, source and
    // moved, still three.
    EXPECT_EQ(multiplier.use_count(), 3);

    SimulationTile bare(&plain, 1);
    moved = bare;
    EXPECT_TRUE(moved.getProperties().empty());
    // Taking over an empty set releases moved's reference; the local and source remain.
    EXPECT_EQ(multiplier.use_count(), 2);
    moved = std::move(source);
    EXPECT_EQ(moved.getProperty<TileProperty>(Type::Transformer), transformer);
    EXPECT_TRUE(source.getProperties().empty());  // NOLINT(bugprone-use-after-move)
    // Source's reference went to moved, so the count stays at 2, and removing the type below
    // leaves only the local.
    EXPECT_EQ(multiplier.use_count(), 2);
    moved.removeProperty(Type::Multiplier);
    EXPECT_FALSE(moved.hasProperty(Type::Multiplier));
    EXPECT_EQ(multiplier.use_count(), 1);
}

TEST_F(TilePropertiesTest, EveryPropertyClonesToItsOwnClassAndType) {
    auto mega = std::make_shared<MegaTileProperty>(2);
    // The entries must stand in the numeric order of TileProperty::Type, because the loop uses the
    // type as the index. A new type needs its entry at the matching place, or the loop runs past
    // the end of the array.
    const std::shared_ptr<TileProperty> properties[] = {
        std::make_shared<ReplacedByMysteryProperty>(SimulationTile(&plain, 1)),
        std::make_shared<MultiplierTileProperty>(3, false),
        std::make_shared<ExpandedTileProperty>(&plain),
        std::make_shared<ReplacedByTransformProperty>(&plain),
        std::make_shared<ReplacedByTransformerTile>(&plain, TilePosition(2, 1)),
        std::make_shared<BlankTileProperty>(),
        mega,
        std::make_shared<PieceOfMegaTileProperty>(mega),
        std::make_shared<TransformerTileProperty>(1, 30, 7, false, true),
    };
    TilePropertyPool pool;
    for (size_t type = 0; type < TileProperty::kTypeCount; ++type) {
        const TileProperty& property = *properties[type];
        EXPECT_EQ(static_cast<size_t>(property.getType()), type);
        // Both ways of cloning must agree: the mark's own clone() and the pool, which may fill a
        // recycled object instead.
        for (const std::shared_ptr<TileProperty>& clone : {property.clone(), pool.clone(property)}) {
            EXPECT_NE(clone.get(), &property);
            // typeid on a reference to a polymorphic object gives its dynamic class, so a clone of
            // a wrong class fails even if its getType() agrees.
            const TileProperty& cloned = *clone;
            EXPECT_EQ(typeid(cloned), typeid(property));
            EXPECT_EQ(cloned.getType(), property.getType());
        }
    }
    // The cast is unchecked and relies on entry 8 being the transformer mark, as entry 4 below
    // must be the transformer replacement.
    const auto transformer = std::static_pointer_cast<TransformerTileProperty>(properties[8]->clone());
    EXPECT_EQ(transformer->getTileTransformationProbability(), 30);
    EXPECT_EQ(transformer->getTransformToTileId(), 7);
    EXPECT_TRUE(transformer->affectsNeighborsOnly());
    const auto replaced = std::static_pointer_cast<ReplacedByTransformerTile>(properties[4]->clone());
    EXPECT_EQ(replaced->getTransformerPosition(), TilePosition(2, 1));
}

// A free mark is one only the pool holds: it comes back with its old values for its new owner
// to overwrite, and a mark a tile still holds is never handed out.
TEST_F(TilePropertiesTest, ThePoolHandsOutOnlyMarksNobodyElseHolds) {
    TilePropertyPool pool;
    // An empty pool answers null; takeFree does not create a mark.
    EXPECT_EQ(pool.takeFree<ReplacedByMysteryProperty>(), nullptr);
    SimulationTile shown(&plain, 1);
    shown.addProperty(pool.make<ReplacedByMysteryProperty>(SimulationTile(&plain, 2)));
    EXPECT_EQ(pool.takeFree<ReplacedByMysteryProperty>(), nullptr);
    // Resetting the tile drops its marks, which leaves the pool as the only holder.
    shown.reset(&plain, 1, false);
    const std::shared_ptr<ReplacedByMysteryProperty> free = pool.takeFree<ReplacedByMysteryProperty>();
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->getMysteryTile().getHeight(), 2);
    // The old mystery tile is overwritten in place, height 2 becoming 3, so the recycled mark
    // shows nothing of its former use.
    free->editMysteryTile().reset(&plain, 3, false);
    shown.addProperty(free);
    EXPECT_EQ(shown.getProperty<ReplacedByMysteryProperty>(Type::ReplacedByMystery)->getMysteryTile().getHeight(), 3);
    EXPECT_EQ(pool.takeFree<ReplacedByMysteryProperty>(), nullptr);
}

TEST_F(TilePropertiesTest, MegaMultipliersCountOncePerDetector) {
    MegaMultiplierTileDuplicationDetector detector;
    const MultiplierTile ordinary(3, true);
    // A multiplier without a mega tile is not remembered, so ordinary ones can each count even
    // when their values are equal.
    detector.addMultiplierTile(ordinary);
    EXPECT_FALSE(detector.isTileAlreadyAdded(ordinary));

    const MultiplierTile piece(2, true, std::make_shared<MegaTileProperty>(2));
    // Shares the mega tile with piece but differs in the flag, so recognition goes by the mega
    // object. otherMega has equal values and a mega of its own, and counts as new.
    const MultiplierTile samePiece(2, false, piece.megaTile);
    const MultiplierTile otherMega(2, true, std::make_shared<MegaTileProperty>(2));
    EXPECT_FALSE(detector.isTileAlreadyAdded(piece));
    detector.addMultiplierTile(piece);
    EXPECT_TRUE(detector.isTileAlreadyAdded(samePiece));
    EXPECT_FALSE(detector.isTileAlreadyAdded(otherMega));
    detector.clear();
    EXPECT_FALSE(detector.isTileAlreadyAdded(piece));
}

// The pool reuses only objects nothing else holds, so a kept copy of a tile never sees its
// marks change.
TEST_F(TilePropertiesTest, ThePoolRecyclesOnlyUnsharedObjects) {
    TilePropertyPool pool;
    SimulationTile kept(&plain, 1);
    kept.addProperty(pool.make<MultiplierTileProperty>(2, true));
    // The returned shared_ptr dies at the end of this statement, leaving the pool as sole holder.
    // The raw pointer serves only for comparing addresses.
    const MultiplierTileProperty* released = pool.make<MultiplierTileProperty>(3, true).get();

    const auto next = pool.make<MultiplierTileProperty>(5, false);
    EXPECT_EQ(next.get(), released);
    EXPECT_EQ(next->getValue(), 5);
    EXPECT_EQ(kept.getProperty<MultiplierTileProperty>(Type::Multiplier)->getValue(), 2);
    // By now next holds the released object and kept holds the first one, so the pool has nothing
    // free and must make a third.
    const auto another = pool.make<MultiplierTileProperty>(7, false);
    EXPECT_NE(another.get(), released);
    EXPECT_NE(another, kept.getProperty<MultiplierTileProperty>(Type::Multiplier));
}

TEST_F(TilePropertiesTest, SplitFollowsTheStackedSingleFlag) {
    SlotTile split = makeTile(3, "Split", {1.0f});
    // Only this slot tile is given the flag; the plain one below goes without and is not split.
    split.extraFlags.stackedSingleExtraFlag = std::make_shared<StackedSingleExtraFlag>(StackedSingleExtraFlag{{1, 3}});
    EXPECT_TRUE(SimulationTile(&split, 3).isSplit());
    EXPECT_FALSE(SimulationTile(&plain, 1).isSplit());
}

}  // namespace
