#include "ads/Placement/PlacementModules/PlacementSpecialOfferHandler.h"

#include "engine/base/Assert.h"
#include "store/SpecialOfferHandler.h"
#include "store/sOfferResponseData.h"

PlacementSpecialOfferHandler::PlacementSpecialOfferHandler(SpecialOfferType type) : m_type(type) {
    SpecialOfferHandler::registerListener(this);
}

PlacementSpecialOfferHandler::~PlacementSpecialOfferHandler() {
    if (SpecialOfferHandler::hasInstance()) {
        SpecialOfferHandler::unregisterListener(this);
    }
}

void PlacementSpecialOfferHandler::handlePlacementTask(const std::string& /*placementName*/,
                                                       const std::string& /*taskType*/,
                                                       const CurrentPlacementEndCB& callback, engine::Node* parent) {
    GAME_ASSERT(static_cast<bool>(callback), "Callback should be set (PlacementHandler::placementCompleteCallback)");
    m_callback = callback;
    // The handler may answer inside this call; the scheduler keeps the task until the next frame.
    const bool showing = SpecialOfferHandler::showOfferDialog(parent, m_type, true);
    if (!showing && m_callback) {
        // No dialog and no answer for this offer (none of the kind exists): nothing will come.
        report(false, false);
    }
}

void PlacementSpecialOfferHandler::onSpecialOfferResult(const sOfferResponseData& result) {
    if (result.m_offerData == nullptr || result.m_offerData->getType() != m_type ||
        result.m_responseCode == sOfferResponseData::eResponseCode::FINISHED) {
        return;
    }
    report(false, true);
}
