#pragma once

#include "commands/CallbackGuard.h"
#include "commands/Command.h"
#include "store/SpecialOfferResultListener.h"
#include "store/SpecialOfferType.h"

class RiggingManager;
struct sOfferResponseData;

// The special offer that rigging chose for this spin, in its dialog on the popup layer. The
// command completes with the dialog's result, which also clears the spin's rigged offer; when
// no dialog can be built for the offer and no result came, it ends the same way at once rather
// than wait for a result that never comes.
class RiggedSpecialOfferCommand : public Command {
public:
    static constexpr const char* kRegisteredLog = "2nd SpecialOfferHandler Listener resgisterd in AfterSpineCommands";
    static constexpr const char* kUnregisteredLog =
        "2nd SpecialOfferHandler Listener Unresgisterd in AfterSpineCommands";

    RiggedSpecialOfferCommand(RiggingManager& riggingManager, SpecialOfferType offerType);
    ~RiggedSpecialOfferCommand() override;

    void specialOfferResultCallback(const sOfferResponseData& result);

    const SpecialOfferResultListener& getResultListener() const { return m_resultListener; }

protected:
    void virtualStart() override;

private:
    void finish();

    RiggingManager& m_riggingManager;
    SpecialOfferType m_offerType;
    SpecialOfferResultListener m_resultListener;
    CallbackGuard m_guard;
};
