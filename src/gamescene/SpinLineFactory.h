#pragma once

#include <memory>
#include <vector>

struct LevelAssetsData;
class SlotGridStructure;
class SoundEngine;
class SpinItemFactory;
class SpinLine;
class SpinSettingsManager;
class Spinner;

// Builds one spin line per reel of a grid, each at its reel's anchor, and puts them into a
// clipping node named "clipper" over the reel rectangles, so tiles show only inside the reels.
class SpinLineFactory {
public:
    static constexpr const char* kClipperName = "clipper";

    // Every reference must outlive the spin lines.
    SpinLineFactory(std::shared_ptr<const SlotGridStructure> slotGridStructure, const Spinner& spinner,
                    const SoundEngine& soundEngine, const LevelAssetsData& levelAssetsData,
                    const SpinSettingsManager& spinSettingsManager, bool emptySpaceAboveAndBelow);

    // In reel order, already placed and attached. A reel rectangle without its "reel_bg"
    // sprite stops, naming the reel.
    std::vector<SpinLine*> generateSpinlines(const std::shared_ptr<SpinItemFactory>& spinItemFactory) const;
    // Replaces the layout's previous clipper, if any.
    void attachSpinLinesToLayer(const std::vector<SpinLine*>& spinLines) const;

private:
    std::shared_ptr<const SlotGridStructure> m_slotGridStructure;
    const Spinner& m_spinner;
    const SoundEngine& m_soundEngine;
    const LevelAssetsData& m_levelAssetsData;
    const SpinSettingsManager& m_spinSettingsManager;
    bool m_emptySpaceAboveAndBelow;
};
