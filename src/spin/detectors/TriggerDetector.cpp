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
    m_triggers = triggers;
    size_t index = 0;
    while (index < m_triggerSets.size() && m_triggerSets[index].triggers != triggers) {
        ++index;
    }
    if (index == m_triggerSets.size()) {
        m_triggerSets.emplace_back().triggers = triggers;
    }
    m_currentSet = index;
    TriggerSet& set = m_triggerSets[index];
    if (set.kept.size() != triggers->size() || (set.checksBuilt && !checksMatch(set))) {
        // The list changed where it is: nothing kept for it holds any more.
        set.kept.assign(triggers->size(), TriggerTransition());
        set.checksBuilt = false;
    }
}

void TriggerDetector::forgetKeptTransitions() {
    m_triggerSets.clear();
    m_currentSet = 0;
    if (m_triggers != nullptr) {
        setTriggers(m_triggers);
    }
}

bool TriggerDetector::checksMatch(const TriggerSet& set) {
    const std::vector<Trigger>& triggers = *set.triggers;
    if (set.checks.size() != triggers.size()) {
        return false;
    }
    for (size_t index = 0; index < triggers.size(); ++index) {
        if (set.checks[index].tileId != triggers[index].tileId ||
            set.checks[index].rule != triggers[index].triggerRule.get()) {
            return false;
        }
    }
    return true;
}

void TriggerDetector::detectTriggers(const SlotGrid& grid) { detectTriggers(grid, nullptr); }

void TriggerDetector::detectTriggers(const SlotGrid& grid, const GridTileSummary* summary) {
    GAME_ASSERT(m_winlines != nullptr, "m_winlines is null.");
    GAME_ASSERT(m_triggers != nullptr, "m_triggers is null.");
    if (!m_triggerTransitions.empty() || !m_triggerData.empty()) {
        forgetLastFirings();
    }
    const std::vector<Trigger>& triggers = *m_triggers;
    TriggerSet& set = m_triggerSets[m_currentSet];
    if (summary != nullptr &&
        (!set.checksBuilt || summary->getTiles() != set.maskTiles || summary->getKnownOther() != set.maskKnownOther)) {
        buildTriggerChecks(set, *summary);
    }
    const size_t count = triggers.size();
    // Two triggers of one tile (a mode may offer several on the same count) ask for one count.
    uint64_t countedMask = 0;
    size_t counted = 0;
    for (size_t index = 0; index < count; ++index) {
        if (summary != nullptr) {
            const TriggerCheck& check = set.checks[index];
            if (!summary->mayShow(check.mask)) {
                continue;
            }
            // The places showing any tile of the trigger's id bound those showing the one its
            // rule is asked about: too few, and the rule cannot fire.
            if (check.fewest > 1 && summary->countsPlaces()) {
                if (check.mask != countedMask) {
                    countedMask = check.mask;
                    counted = summary->countPlaces(check.mask);
                }
                if (counted < check.fewest) {
                    continue;
                }
            }
            if (check.onlyPlace && !placeMayFire(grid, check.reel, check.row, triggers[index].tileId)) {
                continue;
            }
        }
        askTrigger(grid, index);
    }
    m_outcomeStorage->addTriggers(m_triggerData);
}

void TriggerDetector::forgetLastFirings() {
    m_triggerTransitions.clear();
    // The position lists of the last firings keep their storage for the next ones.
    for (TriggerData& fired : m_triggerData) {
        m_spareTilePositions.push_back(std::move(fired.tilePositions));
    }
    m_triggerData.clear();
}

void TriggerDetector::buildTriggerChecks(TriggerSet& set, const GridTileSummary& summary) {
    set.maskTiles = summary.getTiles();
    set.maskKnownOther = summary.getKnownOther();
    set.checks.clear();
    for (const Trigger& trigger : *set.triggers) {
        TriggerCheck check;
        check.mask = GridTileSummary::maskOf(
            set.maskTiles, [&trigger](const SlotTile& tile) { return tile.id == trigger.tileId; }, set.maskKnownOther);
        check.tileId = trigger.tileId;
        check.rule = trigger.triggerRule.get();
        if (trigger.triggerRule != nullptr) {
            check.fewest = trigger.triggerRule->getFewestTilesToFire();
            check.onlyPlace = trigger.triggerRule->getOnlyPlaceToFire(check.reel, check.row);
        }
        set.checks.push_back(check);
    }
    set.checksBuilt = true;
}

bool TriggerDetector::placeMayFire(const SlotGrid& grid, int reel, int row, int tileId) {
    // A place off the grid is left to the rule, which says what it makes of it.
    if (reel < 0 || reel >= grid.getReelsCount() || row < 0) {
        return true;
    }
    const std::vector<const SlotTile*>& tiles = grid.getReelTiles(reel);
    if (static_cast<size_t>(row) >= tiles.size()) {
        return true;
    }
    // The rule is handed the first tile of the id that is no ruby: a place showing another tile
    // (or a ruby of the id) cannot be that one.
    const SlotTile* shown = tiles[static_cast<size_t>(row)];
    return shown != nullptr && shown->id == tileId && !shown->extraFlags.rubyExtraFlag;
}

void TriggerDetector::askTrigger(const SlotGrid& grid, size_t index) {
    const Trigger& trigger = (*m_triggers)[index];
    const SlotTile* tile = findTileOnGrid(grid, trigger.tileId);
    if (tile == nullptr) {
        return;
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
        return;
    }
    m_triggerTransitions.push_back(keptTransitionFor(index, data));
}

const TriggerTransition& TriggerDetector::keptTransitionFor(size_t triggerIndex, const TriggerData& data) {
    static const GameModePropertyContainer kNoProperties;
    const GameModePropertyContainer& properties =
        data.gameModeProperties != nullptr ? *data.gameModeProperties : kNoProperties;
    const Trigger& trigger = (*m_triggers)[triggerIndex];
    TriggerTransition& kept = m_triggerSets[m_currentSet].kept[triggerIndex];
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
