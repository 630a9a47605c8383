/*
 * Builds the badge in a fixed order: load the scene, find its text, button and timeline, then set
 * the texts. `create` returns it autoreleased, or null after deleting one whose `init` failed.
 */
#include "store/SpecialOffer/UI/FreeSpinsMultiplierBadge.h"

FreeSpinsMultiplierBadge* FreeSpinsMultiplierBadge::create(const SpecialOfferDataModel& offer) {
    auto* badge = new FreeSpinsMultiplierBadge(offer);
    if (badge->init()) {
        badge->autorelease();
        return badge;
    }
    delete badge;
    return nullptr;
}

bool FreeSpinsMultiplierBadge::init() {
    if (!ISpecialOfferBadge::init(kScene)) {
        return false;
    }
    findParts("txtFreeSpins", "btnSpecialOffer", kTimeline, "m_timeline != nullptr && \"Timeline for FreeSpinsButton.csb not found!\"");
    setTexts("FREE_SPINS_X_KEY", "FREE_SPINS_DESCR_X_KEY");
    onDidInit();
    return true;
}
