#pragma once

#include "shell/PopUpTask.h"

// Shows the announcement of a newer version; the module answers at once when
// none is announced. A forced update never answers, so its link holds the queue
// on purpose.
class VersionUpdatePopupLink : public PopUpTask {
public:
    static constexpr const char* kEndedEvent = "ON_VERSION_UPDATE_ENDED";

    VersionUpdatePopupLink() = default;
    void process() override;
};
