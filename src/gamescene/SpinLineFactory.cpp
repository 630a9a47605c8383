/*
 * Walks the grid's reel data in order, pairs each entry with the background sprite found by name
 * in the layout, and creates a spin line from both. Once all the lines exist, they go under one
 * new clipping node whose stencil is drawn from the grid's reel rectangles. The grid structure
 * supplies the data, the layout and the rectangles, so its reel order has to match the numbering
 * of the layout's children.
 */
#include "gamescene/SpinLineFactory.h"

#include <string>
#include <utility>

#include "commonui/UIChildCaster.h"
#include "engine/base/Assert.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "gamescene/FormatText.h"
#include "gamescene/SlotGridStructure.h"
#include "gamescene/SpinLine.h"
#include "services/analytics/AnalyticsHandler.h"

namespace {

constexpr const char* kReelBackgroundName = "reel_bg";

}  // namespace

SpinLineFactory::SpinLineFactory(std::shared_ptr<const SlotGridStructure> slotGridStructure, const Spinner& spinner,
                                 const SoundEngine& soundEngine, const LevelAssetsData& levelAssetsData,
                                 const SpinSettingsManager& spinSettingsManager, bool emptySpaceAboveAndBelow)
    : m_slotGridStructure(std::move(slotGridStructure)),
      m_spinner(spinner),
      m_soundEngine(soundEngine),
      m_levelAssetsData(levelAssetsData),
      m_spinSettingsManager(spinSettingsManager),
      m_emptySpaceAboveAndBelow(emptySpaceAboveAndBelow) {
    // Tests the member because the move has already emptied the parameter.
    GAME_ASSERT(m_slotGridStructure != nullptr, "Grid structure is null.");
}

std::vector<SpinLine*> SpinLineFactory::generateSpinlines(const std::shared_ptr<SpinItemFactory>& spinItemFactory) const {
    const std::vector<SpinlineData> data = m_slotGridStructure->getSpinlineData();
    GAME_ASSERT(!data.empty(), "!spinlineData.empty()");
    const engine::ui::Layout* layout = m_slotGridStructure->getSlotgridLayout();
    std::vector<SpinLine*> spinLines;
    for (size_t reel = 0; reel < data.size(); ++reel) {
        // Numbering starts at zero: the first entry looks up reelRect0, the third reelRect2.
        const std::string rectName = formatText("reelRect%zu", reel);
        const auto* rect = UIChildCaster::getChildByName<engine::ui::Layout>(layout, rectName);
        // A missing rectangle also gives a null background, so both cases end in the one check
        // below.
        auto* background = rect != nullptr ? UIChildCaster::getChildByName<engine::Sprite>(rect, kReelBackgroundName)
                                           : nullptr;
        if (background == nullptr) {
            // A reel without its background cannot change it with the game mode; refuse the
            // grid here, naming the reel, rather than keep a null background.
            const std::string message = formatText("The reel rectangle %s has no %s sprite", rectName.c_str(),
                                                   kReelBackgroundName);
            // Logged before the assert, so the reel's name is reported even if the assert halts
            // the game.
            AnalyticsHandler::postCrashlyticsCustomLog(message);
            GAME_ASSERT(false, message);
        }
        SpinLine* line = SpinLine::createSpinLine(static_cast<int>(reel), background, m_spinSettingsManager, data[reel],
                                                  m_spinner, m_soundEngine, m_levelAssetsData, spinItemFactory,
                                                  m_emptySpaceAboveAndBelow);
        // Relative to the clipper, which gets no position of its own here, so anchors and stencil
        // rectangles share one coordinate space.
        line->setPosition(data[reel].m_reelAnchor);
        spinLines.push_back(line);
    }
    // Compares the lines built with the grid's per-reel row counts: five lines need five counts.
    GAME_ASSERT(spinLines.size() == m_slotGridStructure->getRowCountPerReel().size(),
                "There should be at least one reel.");
    // Comes after the per-reel checks, so a refused grid leaves the previous clipper in place.
    attachSpinLinesToLayer(spinLines);
    return spinLines;
}

void SpinLineFactory::attachSpinLinesToLayer(const std::vector<SpinLine*>& spinLines) const {
    engine::ClippingNode* clipper = engine::ClippingNode::create();
    clipper->setName(kClipperName);
    engine::DrawNode* stencil = engine::DrawNode::create();
    for (const engine::Rect& rect : m_slotGridStructure->getGridReelRects()) {
        // The colour is not meant to be seen; the filled shape marks where the lines may show.
        stencil->drawSolidRect(engine::Vec2(rect.getMinX(), rect.getMinY()), engine::Vec2(rect.getMaxX(), rect.getMaxY()),
                               engine::Color4F(0, 1, 0, 1));
    }
    clipper->setStencil(stencil);
    for (SpinLine* line : spinLines) {
        clipper->addChild(line);
    }
    engine::ui::Layout* layout = m_slotGridStructure->getSlotgridLayout();
    // Looked up before the new clipper is added, as both carry the same name. The earlier lines
    // leave the layout with it, being its children.
    if (engine::Node* previous = layout->getChildByName(kClipperName)) {
        previous->removeFromParent(true);
    }
    layout->addChild(clipper);
}
