/*
 * Builds the round-over screen from the round's configured scene and plays it once over a parent
 * node, with a sound when one is set; create() stores the configuration before init(), which reads
 * the scene name from it.
 */
#include "bonusengine/ui/RoundOverLayer.h"

#include "bonusengine/config/BonusGameRoundAssetsConfig.h"
#include "bonusengine/ui/RoundEndLayerPlay.h"
#include "commonui/SoundsHandler.h"
#include "engine/base/Assert.h"

RoundOverLayer* RoundOverLayer::create(const BonusGameRoundAssetsConfig& roundConfig) {
    auto* layer = new RoundOverLayer();
    layer->m_roundConfig = &roundConfig;
    if (!layer->init()) {
        // Gives up the reference from `new`, so a failed build leaves the caller nothing to free.
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool RoundOverLayer::init() {
    return BonusGameBasicLayer::init(m_roundConfig->m_roundOverCsb);
}

void RoundOverLayer::display(engine::Node* parentNode, std::function<void()> onClosed) {
    GAME_ASSERT(parentNode != nullptr, "'parentNode' cannot be nullptr here");
    round_end_layer::playOnceAndLeave(this, parentNode, std::move(onClosed));
    if (!m_roundConfig->m_roundOverSfx.empty()) {
        SoundsHandler::playSfx(m_roundConfig->m_roundOverSfx);
    }
}
