/*
 * Opens an offer dialog and learns its outcome through the listener interface, not through a
 * callback given to the handler. The constructor registers the object and the destructor
 * unregisters it, so the registration lasts as long as the link itself.
 */
#include "shell/links/SpecialOfferPopupLink.h"

#include <memory>

#include "commonui/ViewManager.h"
#include "engine/scene/Layer.h"
#include "shell/links/PopupLinkHandlers.h"
#include "store/SpecialOfferDataModel.h"
#include "store/SpecialOfferHandler.h"
#include "store/sOfferResponseData.h"

SpecialOfferPopupLink::SpecialOfferPopupLink(SpecialOfferType offerType) : m_offerType(offerType) {
    SpecialOfferHandler::registerListener(this);
}

SpecialOfferPopupLink::~SpecialOfferPopupLink() { SpecialOfferHandler::unregisterListener(this); }

void SpecialOfferPopupLink::process() {
    // Set before the handler runs, so a result reported while the dialog is being opened counts.
    m_isStarted = true;
    const auto& handler = PopupLinkHandlers::current().showOfferDialog;
    if (!handler || !handler(ViewManager::getPopupLayer(), m_offerType, true)) {
        notifyCompletionOnce();
    }
}

void SpecialOfferPopupLink::onSpecialOfferResult(const sOfferResponseData& result) {
    if (!m_isStarted || result.m_offerData == nullptr || result.m_offerData->m_type != m_offerType ||
        result.m_responseCode == sOfferResponseData::eResponseCode::FINISHED) {
        // On a null offer, another type or FINISHED the link keeps waiting; the null test must
        // precede the read of m_type.
        return;
    }
    // The queue may drop this link inside the report; keep it alive until the
    // call returns.
    std::shared_ptr<PopUpTask> alive = weak_from_this().lock();
    notifyCompletionOnce();
}
