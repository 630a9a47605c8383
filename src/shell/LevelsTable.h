#pragma once

#include "shell/IConfigUpdater.h"

// Discards the cached remote level table, so the catalogue is fetched anew.
class LevelsTable final : public IConfigUpdater {
public:
    LevelsTable() : IConfigUpdater(true) {}
    void process() override;
};
