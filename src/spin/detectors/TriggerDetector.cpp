#include "spin/detectors/TriggerDetector.h"

#include <utility>

#include "engine/base/Assert.h"
#include "level/modes/GameMode.h"
#include "level/data/SlotTile.h"
#include "spin/TilePosition.h"
#include "spin/detectors/GridTileLookup.h"
#include "spin/grid/SlotGrid.h"
#include "spin/rules/ITriggerRule.h"
#include "spin/spinner/IOutcomeStorage.h"

TriggerDetector::TriggerDetector(IOutcomeStorage& outcomeStorage) : m_outcomeStorage(&outcomeStorage) {}

void TriggerDetector::setWinlines(const Winlines* winlines) {
    GAME_ASSERT(winlines != nullptr, "winlines should not be Null.");
    m_winlines = winlines;
}

void TriggerDetector::setTriggers(const std::vector<Trigger>* triggers) {
    GAME_ASSERT(triggers != nullptr, "triggers should not be Null.");
    if (triggers != m_triggers) {
        m_keptTransitions.clear();
    }
    m_triggers = triggers;
    m_keptTransitions.resize(triggers->size());
    // The mode's tiles may have changed with its triggers.
    m_maskTriggers = nullptr;
}

void TriggerDetector::detectTriggers(const SlotGrid& grid) { detectTriggers(grid, nullptr); }

void TriggerDetector::detectTriggers(const SlotGrid& grid, const GridTileSummary* summary) {
    m_triggerTransitions.clear();
    // The position lists of the last firings keep their storage for the next ones.
    for (TriggerData& fired : m_triggerData) {
        m_spareTilePositions.push_back(std::move(fired.tilePositions));
    }
    m_triggerData.clear();
    GAME_ASSERT(m_winlines != nullptr, "m_winlines is null.");
    GAME_ASSERT(m_triggers != nullptr, "m_triggers is null.");
    const std::vector<Trigger>& triggers = *m_triggers;
    if (summary != nullptr && (summary->getTiles() != m_maskTiles || summary->getKnownOther() != m_maskKnownOther ||
                               m_maskTriggers != m_triggers || m_triggerTileMasks.size() != triggers.size())) {
        m_maskTiles = summary->getTiles();
        m_maskKnownOther = summary->getKnownOther();
        m_maskTriggers = m_triggers;
        m_triggerTileMasks.clear();
        m_triggerFewestTiles.clear();
        for (const Trigger& trigger : triggers) {
            m_triggerTileMasks.push_back(GridTileSummary::maskOf(
                m_maskTiles, [&trigger](const SlotTile& tile) { return tile.id == trigger.tileId; }, m_maskKnownOther));
            m_triggerFewestTiles.push_back(trigger.triggerRule != nullptr ? trigger.triggerRule->getFewestTilesToFire() : 0);
        }
    }
    for (size_t index = 0; index < triggers.size(); ++index) {
        const Trigger& trigger = triggers[index];
        if (summary != nullptr) {
            const uint64_t mask = m_triggerTileMasks[index];
            if (!summary->mayShow(mask)) {
                continue;
            }
            // The places showing any tile of the trigger's id bound those showing the one its
            // rule is asked about: too few, and the rule cannot fire.
            const size_t fewest = m_triggerFewestTiles[index];
            if (fewest > 1 && summary->countsPlaces() && summary->countPlaces(mask) < fewest) {
                continue;
            }
        }
        const SlotTile* tile = findTileOnGrid(grid, trigger.tileId);
        if (tile == nullptr) {
            continue;
        }
        GAME_ASSERT(trigger.triggerRule != nullptr, "Trigger rule should not be null");
        TriggerData& data = m_triggerData.emplace_back();
        if (!m_spareTilePositions.empty()) {
            data.tilePositions = std::move(m_spareTilePositions.back());
            m_spareTilePositions.pop_back();
        }
        trigger.triggerRule->fillTriggerData(tile, grid, *m_winlines, data);
        if (!data.isTriggered) {
            m_spareTilePositions.push_back(std::move(data.tilePositions));
            m_triggerData.pop_back();
            continue;
        }
        m_triggerTransitions.push_back(keptTransitionFor(index, data));
    }
    m_outcomeStorage->addTriggers(m_triggerData);
}

const TriggerTransition& TriggerDetector::keptTransitionFor(size_t triggerIndex, const TriggerData& data) {
    static const GameModePropertyContainer kNoProperties;
    const GameModePropertyContainer& properties =
        data.gameModeProperties != nullptr ? *data.gameModeProperties : kNoProperties;
    const Trigger& trigger = (*m_triggers)[triggerIndex];
    TriggerTransition& kept = m_keptTransitions[triggerIndex];
    // The mode of an earlier firing that nothing else holds any more (the game mode manager
    // changes the mode it enters, and keeps it while it is active) is drawn again in place.
    const bool redrawn = kept.gameMode != nullptr && kept.gameMode.use_count() == 1 &&
                         kept.gameMode->getName() == trigger.changeGameModeTo &&
                         kept.gameMode->resetPropertiesFrom(properties);
    if (!redrawn) {
        kept.gameMode = std::make_shared<GameMode>(trigger.changeGameModeTo);
        kept.gameMode->addPropertyClones(properties);
    }
    assignTriggerFields(kept, trigger, trigger.tileId, trigger.priority);
    return kept;
}

bool TriggerDetector::gridHasTriggerTileOnReel(const SlotGrid& grid, int reel) const {
    GAME_ASSERT(m_triggers != nullptr, "m_triggers is null.");
    const int rows = grid.getRowsCountForReel(reel);
    for (int row = 0; row < rows; ++row) {
        const SlotTile* tile = grid.getSlotTile(TilePosition(reel, row));
        if (tile == nullptr) {
            continue;
        }
        for (const Trigger& trigger : *m_triggers) {
            if (trigger.tileId == tile->id) {
                return true;
            }
        }
    }
    return false;
}
