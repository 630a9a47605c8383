#pragma once

#include <string>

#include "shell/PopUpTask.h"

// Tells the player that a reward route is not valid and marks it processed. A
// link dropped before any answer marks the route not processed, so it is
// offered again.
class InvalidPopupLink : public PopUpTask {
public:
    InvalidPopupLink(const std::string& channelName, const std::string& routeId);
    ~InvalidPopupLink() override;
    void process() override;

private:
    std::string m_channelName;
    std::string m_routeId;
    bool m_isHandled = false;
};
