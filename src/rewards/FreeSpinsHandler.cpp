#include "rewards/FreeSpinsHandler.h"

#include <utility>

#include "engine/services/KeyValueStore.h"
#include "rewards/IFreeSpinDelegate.h"
#include "services/analytics/AnalyticsHandler.h"

void FreeSpinsHandler::initialize(IFreeSpinDelegate* delegate) {
    FreeSpinsHandler* handler = getInstance();
    handler->m_delegate = delegate;
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    handler->m_isFirstSession = store->getBool(kFirstSessionKey, true);
    if (handler->m_isFirstSession) {
        store->setBool(kFirstSessionKey, false);
        store->flush();
    }
}

bool FreeSpinsHandler::isFreeSpinDataValid() {
    const FreeSpinsHandler* handler = getInstance();
    if (handler->m_externalTrigger.empty() || handler->m_delegate == nullptr) {
        return false;
    }
    return handler->m_delegate->validateTriggerJSON(handler->m_externalTrigger);
}

void FreeSpinsHandler::showFreeSpinsPopup(engine::Node* /*parent*/, const AnswerCallback& onAnswer,
                                          bool /*acceptOnClose*/) {
    getInstance();
    if (onAnswer) {
        onAnswer(false);
    }
}

void FreeSpinsHandler::showFreeSpinWithData(MegaFreeSpinsPopup::PopupData data, const AnswerCallback& onTrigger) {
    FreeSpinsHandler* handler = getInstance();
    handler->m_triggerCallback = onTrigger;
    data.incentivised = handler->isPopupIncentivized();
    const AnswerCallback onAnswer = [data](bool result) {
        FreeSpinsHandler* self = getInstance();
        const bool accepted = result || self->m_acceptOnClose;
        AnalyticsHandler::postCustomEvent(
            accepted ? "DisplayMegaFreeSpinsPopup_Accepted" : "DisplayMegaFreeSpinsPopup_Closed", "1", false);
        // Copies: either callback may ask for the next gift, which replaces the kept ones.
        const AnswerCallback trigger = self->m_triggerCallback;
        const AnswerCallback answer = self->m_answerCallback;
        if (trigger) trigger(accepted);
        if (answer) answer(accepted);
    };
    const PopupPresenter presenter = handler->m_popupPresenter;
    if (!presenter || !presenter(data, onAnswer)) {
        const AnswerCallback answer = handler->m_answerCallback;
        triggerFreeSpinEvent(data, false);
        if (answer) answer(false);
    }
    AnalyticsHandler::postCustomEvent("DisplayMegaFreeSpinsPopup", "1", false);
}

void FreeSpinsHandler::triggerFreeSpinEvent(const MegaFreeSpinsPopup::PopupData& /*data*/, bool accepted) {
    const AnswerCallback trigger = getInstance()->m_triggerCallback;
    if (trigger) {
        trigger(accepted);
    }
}

void FreeSpinsHandler::setPopupPresenter(PopupPresenter presenter) {
    getInstance()->m_popupPresenter = std::move(presenter);
}
