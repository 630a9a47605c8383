/*
 * Builds the badge in two phases: create returns an autoreleased instance only if init succeeds,
 * and init loads the scene before it finds the parts, sets the texts and calls onDidInit.
 */
#include "store/SpecialOffer/UI/WinMultiplierBadge.h"

WinMultiplierBadge* WinMultiplierBadge::create(const SpecialOfferDataModel& offer) {
    auto* badge = new WinMultiplierBadge(offer);
    if (badge->init()) {
        badge->autorelease();
        return badge;
    }
    delete badge;
    return nullptr;
}

bool WinMultiplierBadge::init() {
    if (!ISpecialOfferBadge::init(kScene)) {
        return false;
    }
    findParts("txtAllWins", "btnAllWins", kTimeline, "m_timeline != nullptr && \"Timeline for AllWinBadge.csb not found!\"");
    setTexts("ALL_WINS_X_KEY", "ALL_WINS_DESCR_X_KEY");
    onDidInit();
    return true;
}
