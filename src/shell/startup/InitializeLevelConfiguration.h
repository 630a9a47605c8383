#pragma once

#include <string>
#include <utility>

#include "shell/ILoadingTask.h"

// Loads the game catalogue for the chosen resolution ("HDR", "HD" or "SD"): each game's local
// artwork is "levels/level<N>/gfx/<resolution>/level_button.png".
class InitializeLevelConfiguration final : public ILoadingTask {
public:
    static constexpr const char* kLocalGfxPathFormat = "levels/level%d/gfx/%s/";
    static constexpr const char* kLocalButtonImageName = "level_button.png";

    InitializeLevelConfiguration(std::string resolution, int weight)
        : ILoadingTask(weight), m_resolution(std::move(resolution)) {}

    void process() override;

private:
    std::string m_resolution;
};
