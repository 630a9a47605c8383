#pragma once

#include <memory>
#include <vector>

struct RubyExtraFlag;
struct TapTileExtraFlag;
struct ExpandingExtraFlag;
struct ExpandingSingleExtraFlag;
struct StickyExtraFlag;
struct MultiplierExtraFlag;
struct ReSpinExtraFlag;
struct StackedExtraFlag;
struct StackedSingleExtraFlag;
struct ReelLocationExtraFlag;
struct ClassicNudgExtraFlag;
struct AffectedMetersExtraFlag;
struct MegaExtraFlag;
struct TransformerExtraFlag;

// The feature flags of one tile in one game mode. A flag record is null when the tile does not
// carry the flag; copies share the records, which nothing changes once the level is parsed.
struct ExtraflagsContainer {
    std::shared_ptr<RubyExtraFlag> rubyExtraFlag;
    std::shared_ptr<TapTileExtraFlag> tapTileExtraFlag;
    std::shared_ptr<ExpandingExtraFlag> expandingExtraFlag;
    std::shared_ptr<ExpandingSingleExtraFlag> expandingSingleExtraFlag;
    std::shared_ptr<StickyExtraFlag> stickyExtraFlag;
    std::shared_ptr<MultiplierExtraFlag> multiplierExtraFlag;
    std::shared_ptr<ReSpinExtraFlag> reSpinExtraFlag;
    std::shared_ptr<StackedExtraFlag> stackedExtraFlag;
    std::shared_ptr<StackedSingleExtraFlag> stackedSingleExtraFlag;
    std::shared_ptr<ReelLocationExtraFlag> reelLocationExtraFlag;
    std::shared_ptr<ClassicNudgExtraFlag> classicNudgExtraFlag;
    std::shared_ptr<AffectedMetersExtraFlag> affectedMetersExtraFlag;
    std::shared_ptr<MegaExtraFlag> megaExtraFlag;
    std::shared_ptr<TransformerExtraFlag> transformerExtraFlag;
    bool isWild = false;
    bool notSubstituteWild = false;
    bool isMystery = false;

    // The heights in rows the tile can take: a stacked tile's heights, else a stacked-single
    // tile's, else a mega tile's row count, else one row.
    std::vector<int> getHeights() const;
    // The largest of those heights.
    int getMaxHeight() const;
};
