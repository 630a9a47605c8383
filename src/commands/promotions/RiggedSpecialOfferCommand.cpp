/*
 * Shows the rigged special offer and ends when its result arrives or no dialog opens. Both ways go
 * through finish, which detaches the listener and resets the rigged offer before completing.
 */
#include "commands/promotions/RiggedSpecialOfferCommand.h"

#include "commonui/ViewManager.h"
#include "engine/scene/Layer.h"
#include "services/analytics/AnalyticsHandler.h"
#include "spin/rigging/RiggingManager.h"
#include "store/SpecialOfferHandler.h"

RiggedSpecialOfferCommand::RiggedSpecialOfferCommand(RiggingManager& riggingManager, SpecialOfferType offerType)
    : m_riggingManager(riggingManager), m_offerType(offerType) {}

RiggedSpecialOfferCommand::~RiggedSpecialOfferCommand() {
    // A command dropped while its dialog still showed must not hear the result.
    SpecialOfferHandler::unregisterListener(&m_resultListener);
}

void RiggedSpecialOfferCommand::virtualStart() {
    // The callback is set and the listener registered before the dialog is requested, because a
    // result delivered inside showOfferDialog would otherwise be missed.
    m_resultListener.addSpecialOfferResultCallback(
        [this](const sOfferResponseData& result) { specialOfferResultCallback(result); });
    AnalyticsHandler::postCrashlyticsCustomLog(kRegisteredLog);
    SpecialOfferHandler::registerListener(&m_resultListener);
    // The result may arrive, and end the command, inside this call.
    const std::weak_ptr<bool> alive = m_guard.token();
    const bool isDialogShown = SpecialOfferHandler::showOfferDialog(ViewManager::getPopupLayer(), m_offerType, true);
    // The token is tested first because isComplete() reads this object, which may already be
    // destroyed. The second test keeps finish from running twice when the result came but the
    // command still lives.
    if (!alive.expired() && !isComplete() && !isDialogShown) {
        finish();
    }
}

void RiggedSpecialOfferCommand::specialOfferResultCallback(const sOfferResponseData& /*result*/) { finish(); }

void RiggedSpecialOfferCommand::finish() {
    AnalyticsHandler::postCrashlyticsCustomLog(kUnregisteredLog);
    SpecialOfferHandler::unregisterListener(&m_resultListener);
    m_riggingManager.setRiggedSpecialOfferType(SpecialOfferType::NONE);
    m_resultListener.removeSpecialOfferResultCallback();
    // Last, since completing may drop the command, and the manager must hold NONE before the queue
    // moves on.
    complete();
}
