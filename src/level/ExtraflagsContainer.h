#pragma once

#include <memory>

class RubyExtraFlag;
class TapTileExtraFlag;
class ExpandingExtraFlag;
class ExpandingSingleExtraFlag;
class StickyExtraFlag;
class MultiplierExtraFlag;
class ReSpinExtraFlag;
class StackedExtraFlag;
class StackedSingleExtraFlag;
class ReelLocationExtraFlag;
class ClassicNudgExtraFlag;
class AffectedMetersExtraFlag;
class MegaExtraFlag;
class TransformerExtraFlag;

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
};
