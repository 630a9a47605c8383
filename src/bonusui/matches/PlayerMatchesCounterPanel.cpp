/*
 * Builds the grid of match symbols inside the round's scene and afterwards routes each match to
 * its symbol. Creation runs in two phases: all symbols are made first, then the scene is resized
 * and filled with cells, and one common scale is applied. The index ties everything together:
 * record i, box definition i and symbol i belong to each other, so symbolPicked can use a box
 * definition's index directly. getMatchedSymbol keeps no state of its own and asks the symbols'
 * counters each time.
 */
#include "bonusui/matches/PlayerMatchesCounterPanel.h"

#include <algorithm>
#include <limits>
#include <new>
#include <string>

#include "bonusui/matches/PlayerMatchesSymbol.h"
#include "commonui/UIChildCaster.h"
#include "engine/base/Log.h"

namespace {
const char* const kLogTag = "bonusengine";

// The panel's grid: two columns, and six rows to the side panel's height.
constexpr int kColumns = 2;
// Twelve symbols fill the side panel's height exactly. Fewer symbols keep the same cell height and
// shorten the content instead.
constexpr float kRowsPerHeight = 6.0f;
// Symbols fill this much of their cell's shorter side.
constexpr float kSymbolFill = 0.9f;
}  // namespace

PlayerMatchesCounterPanel* PlayerMatchesCounterPanel::create(engine::Node* node,
                                                             const BonusGameRoundAssetsConfig& roundAssets,
                                                             const GenericBonusGameData& roundData) {
    // The panel keeps a reference to the round data, not a copy, so the data must outlive the
    // panel.
    auto* panel = new (std::nothrow) PlayerMatchesCounterPanel(roundData);
    if (panel == nullptr) {
        return nullptr;
    }
    // On failure the reference that came with new is dropped here; on success autorelease gives it
    // up later, so a caller that keeps the panel must retain it or add it to a parent.
    if (!panel->init(node, roundAssets)) {
        panel->release();
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool PlayerMatchesCounterPanel::init(engine::Node* node, const BonusGameRoundAssetsConfig& roundAssets) {
    return engine::Node::init() && createCounterPanel(node, roundAssets);
}

const BonusGameBox* PlayerMatchesCounterPanel::boxFor(size_t index) const {
    return index < m_roundData.boxes.size() ? &m_roundData.boxes[index] : nullptr;
}

bool PlayerMatchesCounterPanel::createCounterPanel(engine::Node* node, const BonusGameRoundAssetsConfig& roundAssets) {
    const std::vector<BonusGameSymbolsAssetsConfig>& records = roundAssets.m_symbols;
    engine::Node* sidePanel = UIChildCaster::findChildByNameRecursively<engine::Node>(node, kSidePanelName);
    // A round without side panel or symbols is valid: the panel stays empty, symbolPicked ignores
    // every index and getMatchedSymbol answers null.
    if (sidePanel == nullptr || records.empty()) {
        return true;
    }
    // The cells are added to the side panel's first child, so the front() call further down relies
    // on this check.
    if (sidePanel->getChildrenCount() == 0) {
        engine::log(engine::LogLevel::Error, kLogTag, "%s: \"%s\" has no content node for the match symbols",
                    roundAssets.m_csbFile.c_str(), kSidePanelName);
        return false;
    }
    // Every symbol is built before the round scene changes, so a failure leaves it as it was.
    std::vector<engine::RefPtr<PlayerMatchesSymbol>> symbols;
    for (size_t i = 0; i < records.size(); ++i) {
        const BonusGameBox* box = boxFor(i);
        if (box == nullptr) {
            engine::log(engine::LogLevel::Error, kLogTag, "%s: %zu match symbols for %zu box definitions",
                        roundAssets.m_csbFile.c_str(), records.size(), m_roundData.boxes.size());
            return false;
        }
        PlayerMatchesSymbol* symbol =
            PlayerMatchesSymbol::create(records[i], box->playerMatches, roundAssets.m_matchCounterCsb);
        if (symbol == nullptr) {
            return false;  // the symbol's scene has reported why
        }
        // The list holds a reference to each symbol, which has no parent until its cell is filled
        // below.
        symbols.emplace_back(symbol);
    }

    const engine::Size side = sidePanel->getContentSize();
    const engine::Size cell(side.width / kColumns, side.height / kRowsPerHeight);
    // Rounds up, so an odd last symbol gets a row of its own: 5 symbols give (5 + 2 - 1) / 2 = 3
    // rows.
    const size_t rows = (symbols.size() + kColumns - 1) / kColumns;
    const float rowsShare = static_cast<float>(rows) / kRowsPerHeight;
    engine::Node* content = sidePanel->getChildren().front();
    // Shrinks the content to the rows in use: 3 rows of 6 halve its height. The new height is
    // derived from the current one, so this step must run only once per scene.
    content->setContentSize(
        engine::Size(content->getContentSize().width, content->getContentSize().height * rowsShare));
    const float top = side.height * rowsShare;

    float fit = std::numeric_limits<float>::max();
    for (size_t i = 0; i < symbols.size(); ++i) {
        engine::Node* cellNode = engine::Node::create();
        cellNode->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        cellNode->setContentSize(cell);
        const float column = static_cast<float>(i % kColumns);
        const float row = static_cast<float>(i / kColumns);
        // Rows run downwards from the top of the used area while y grows upwards. With a side
        // panel 600 high and 3 rows, a cell is 100 high, top is 300, and the row centres lie at
        // 250, 150 and 50.
        cellNode->setPosition(
            engine::Vec2(cell.width * 0.5f + column * cell.width, top - cell.height * 0.5f - row * cell.height));
        content->addChild(cellNode);

        PlayerMatchesSymbol* symbol = symbols[i].get();
        symbol->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        symbol->setRelativePosition(cell);
        cellNode->addChild(symbol);
        // An icon without height cannot size the symbols; the others still do.
        const float iconHeight = symbol->getIconSize().height;
        if (iconHeight > 0) {
            // The smallest ratio wins, so all symbols share one scale and the tallest icon still
            // fits. In a cell of 200 by 100, icons 50 and 80 high give 2 and 1.25; the scale
            // becomes 0.9 * 1.25 = 1.125, and the taller icon ends up 90 high.
            fit = std::min(fit, std::min(cell.width, cell.height) / iconHeight);
        }
    }
    // The maximum still standing means that no icon had a height; the symbols then keep the scale
    // they were built with.
    if (fit != std::numeric_limits<float>::max()) {
        for (const auto& symbol : symbols) {
            symbol->setScale(kSymbolFill * fit);
        }
    }
    m_symbols = std::move(symbols);
    return true;
}

void PlayerMatchesCounterPanel::symbolPicked(int32_t index) {
    if (index >= 0 && static_cast<size_t>(index) < m_symbols.size()) {
        m_symbols[static_cast<size_t>(index)]->itemMatched();
    }
}

const BonusGameSymbolsAssetsConfig* PlayerMatchesCounterPanel::getMatchedSymbol() const {
    // Searches in record order, not in order of completion: if symbols 1 and 3 are both complete,
    // symbol 1 is returned.
    for (const auto& symbol : m_symbols) {
        if (symbol->areAllSymbolInstancesMatched()) {
            return &symbol->getSybmolConfig();
        }
    }
    return nullptr;
}
