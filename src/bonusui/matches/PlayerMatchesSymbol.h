#pragma once

#include <cstdint>
#include <string>

#include "bonusengine/config/BonusGameSymbolsAssetsConfig.h"
#include "bonusengine/ui/BasicCSBElement.h"

class PlayerMatchesSymbolCounter;

namespace engine {
class Sprite;
}

// One symbol of a match round. Beside the grid it stands shown, with a counter of the copies
// still to find; inside a box and in the matched-symbol display it stands alone, hidden until an
// animation reveals it. Its timeline rests on the record's shown or hidden frame until one of
// the symbol's animations is played.
class PlayerMatchesSymbol final : public BasicCSBElement {
public:
    // Shown, with a counter of `instances` lights from `counterScene` (none below 1). Null when a
    // scene cannot be built or lacks the icon or, with a counter, the counter's placeholder.
    static PlayerMatchesSymbol* create(const BonusGameSymbolsAssetsConfig& symbol, int32_t instances,
                                       const std::string& counterScene);
    // Hidden, without counter.
    static PlayerMatchesSymbol* create(const BonusGameSymbolsAssetsConfig& symbol);

    using BasicCSBElement::init;
    // The record outlives the symbol (it belongs to the round's assets).
    bool init(const BonusGameSymbolsAssetsConfig& symbol, int32_t instances, const std::string& counterScene,
              bool hidden);

    void setHiddenState(bool hidden);
    const BonusGameSymbolsAssetsConfig& getSybmolConfig() const { return *m_symbol; }

    // Counting: both answer 0 and false for a symbol without counter.
    int32_t itemMatched();
    bool areAllSymbolInstancesMatched() const;

    engine::Size getIconSize() const;
    // Where the symbol stands in a cell of the counter panel: left of centre, room for its lights.
    void setRelativePosition(const engine::Size& cellSize);

    void triggerOpenAnimation();
    void triggerMatchAnimation();
    void triggerRevealAnimation();
    void triggerFlashMatchedAnimation();

private:
    friend class BasicCSBElement;
    PlayerMatchesSymbol() = default;

    bool getNodes();
    bool setIndicatorPanel();

    int32_t m_instances = 0;
    engine::Sprite* m_icon = nullptr;                 // in the scene
    engine::Node* m_counterPlaceholder = nullptr;     // in the scene
    PlayerMatchesSymbolCounter* m_counter = nullptr;  // child of the placeholder; null without counter
    std::string m_counterScene;
    const BonusGameSymbolsAssetsConfig* m_symbol = nullptr;
};
