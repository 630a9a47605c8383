#pragma once

#include <functional>

#include "bonusengine/ui/BonusGameBasicLayer.h"

struct BonusGameRoundAssetsConfig;

// The screen that tells the player a round is over because its completing boxes reached the
// threshold: the round's "round_over_csb" played once with "round_over_sfx", then gone. The
// round's configuration outlives the layer.
class RoundOverLayer : public BonusGameBasicLayer {
public:
    // Null when the scene cannot be built.
    static RoundOverLayer* create(const BonusGameRoundAssetsConfig& roundConfig);

    using BonusGameBasicLayer::init;
    bool init() override;

    // Adds the layer to `parentNode` and plays it; `onClosed` (may be empty) runs once it has
    // hidden, before it leaves its parent. A null parent is a caller's mistake.
    void display(engine::Node* parentNode, std::function<void()> onClosed);

protected:
    friend class BasicCSBElement;
    RoundOverLayer() = default;

private:
    const BonusGameRoundAssetsConfig* m_roundConfig = nullptr;
};
