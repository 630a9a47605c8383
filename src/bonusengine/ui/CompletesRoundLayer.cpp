/*
 * Builds a layer from a scene file and leaves its playing and removal to
 * round_end_layer::playOnceAndLeave(), adding an optional sound.
 */
#include "bonusengine/ui/CompletesRoundLayer.h"

#include "bonusengine/ui/RoundEndLayerPlay.h"
#include "commonui/SoundsHandler.h"
#include "engine/base/Assert.h"

CompletesRoundLayer* CompletesRoundLayer::create(const std::string& csbFile, const std::string& sfxName) {
    auto* layer = new CompletesRoundLayer();
    // Both names are stored before init(), which takes no arguments and reads the scene file from
    // the member.
    layer->m_csbFile = csbFile;
    layer->m_sfxName = sfxName;
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool CompletesRoundLayer::init() {
    return BonusGameBasicLayer::init(m_csbFile);
}

void CompletesRoundLayer::display(engine::Node* parentNode) {
    GAME_ASSERT(parentNode != nullptr, "'parentNode' cannot be nullptr here");
    round_end_layer::playOnceAndLeave(this, parentNode, {});
    if (!m_sfxName.empty()) {
        SoundsHandler::playSfx(m_sfxName);
    }
}
