#pragma once

#include <string>

// Decides which game settings file is read at start-up, so that the simulation mode can supply
// its own.
class AbstractGameSettingsJsonPathProvider {
public:
    // The file to read.
    virtual std::string getGameSettingsJsonPath() const = 0;
    // The file read instead when the first one cannot be used.
    virtual std::string getDefaultGameSettingsJsonPath() const = 0;
    virtual ~AbstractGameSettingsJsonPathProvider() = default;
};
