#pragma once

#include <string>

#include "commands/popups/TemplatePopupCommand.h"

// The invalid-link popup of a reward route that cannot be paid (already claimed, or still
// pending elsewhere): any button marks the route processed and completes. A command that goes
// before the player answered gives the route back (processed false).
class InvalidPopupCommand : public TemplatePopupCommand {
public:
    InvalidPopupCommand(const std::string& channelName, const std::string& routeId);
    ~InvalidPopupCommand() override;

    bool isRouteProcessed() const { return m_isRouteProcessed; }

protected:
    void virtualStart() override;

private:
    void onAnswered();

    std::string m_channelName;
    std::string m_routeId;
    bool m_isRouteProcessed = false;
};
