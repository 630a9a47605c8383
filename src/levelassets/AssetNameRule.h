#pragma once

#include <string>

// Names in a level's presentation file become file names (skeletal animations, win borders,
// editor scenes) or are resolved to sound files, so a name must stay inside the level's folders:
// a non-empty name with a path separator, "..", NUL or a leading dot breaks a settings rule that
// names the section and the key. An empty name is "not set" and passes.
void requirePlainAssetName(const std::string& name, const std::string& section, const std::string& key);
