#pragma once

#include "shell/PopUpTask.h"
#include "store/ISpecialOfferListener.h"
#include "store/SpecialOfferType.h"

// Opens the dialog of one kind of special offer and completes on that offer's
// first result that is not "finished". It listens from construction on, but
// only a result after it started counts; a dialog that could not be built
// completes it at once.
class SpecialOfferPopupLink : public PopUpTask, private ISpecialOfferListener {
public:
    explicit SpecialOfferPopupLink(SpecialOfferType offerType);
    ~SpecialOfferPopupLink() override;
    void process() override;

private:
    void onSpecialOfferResult(const sOfferResponseData& result) override;

    SpecialOfferType m_offerType;
    bool m_isStarted = false;
};
