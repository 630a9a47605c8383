#pragma once

#include "shell/ILoadingTask.h"

// Loads the game's localized texts: "data/GameText_<language>.json", English when the
// device's language has no file.
class LoadLocalizationFile final : public ILoadingTask {
public:
    explicit LoadLocalizationFile(int weight) : ILoadingTask(weight) {}

    void process() override;
};
