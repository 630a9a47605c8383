#pragma once

#include <cstdint>
#include <vector>

#include "bonusengine/config/BonusGameRoundAssetsConfig.h"
#include "bonusengine/config/BonusGameSymbolsAssetsConfig.h"
#include "bonusengine/logic/GenericBonusGameData.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

class PlayerMatchesSymbol;

// The match round's side panel: one symbol per box definition, two to a row from the top of the
// round scene's "sidePanel", each with the lights of the copies still to find. Symbol i counts the
// copies of box definition i; a round with more symbols than box definitions is a broken pair of
// files and gets no panel.
class PlayerMatchesCounterPanel final : public engine::Node {
public:
    static constexpr const char* kSidePanelName = "sidePanel";

    // `node`: the round's centre container, holding "sidePanel". Null when a symbol cannot be
    // built or has no box definition; the round scene is then left as it was. The records outlive
    // the panel.
    static PlayerMatchesCounterPanel* create(engine::Node* node, const BonusGameRoundAssetsConfig& roundAssets,
                                             const GenericBonusGameData& roundData);

    using engine::Node::init;
    bool init(engine::Node* node, const BonusGameRoundAssetsConfig& roundAssets);

    // Counts a match of the box definition `index`; an index without symbol does nothing.
    void symbolPicked(int32_t index);
    // The first symbol whose copies have all been found; null while there is none.
    const BonusGameSymbolsAssetsConfig* getMatchedSymbol() const;

private:
    explicit PlayerMatchesCounterPanel(const GenericBonusGameData& roundData) : m_roundData(roundData) {}

    bool createCounterPanel(engine::Node* node, const BonusGameRoundAssetsConfig& roundAssets);
    // The box definition that symbol `index` counts; null past the last one.
    const BonusGameBox* boxFor(size_t index) const;

    const GenericBonusGameData& m_roundData;
    // In their cells of the round scene; held, as that scene is not the panel's.
    std::vector<engine::RefPtr<PlayerMatchesSymbol>> m_symbols;
};
