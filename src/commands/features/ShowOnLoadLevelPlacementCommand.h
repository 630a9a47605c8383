#pragma once

#include "commands/Command.h"

class HudLayer;

// The placement of the "onLoadLevel" location when a level opens; the HUD's buttons are off
// while it shows and on again when the placement flow ends, whether or not anything showed.
class ShowOnLoadLevelPlacementCommand : public Command {
public:
    static constexpr const char* kPlacementName = "onLoadLevel";

    explicit ShowOnLoadLevelPlacementCommand(HudLayer* hudLayer);
    ~ShowOnLoadLevelPlacementCommand() override;

protected:
    void virtualStart() override;

private:
    void onPlacementEnd();

    HudLayer* m_hudLayer;
};
