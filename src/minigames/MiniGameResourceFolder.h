#pragma once

#include <string>

// The search paths of a mini-game's graphics, e.g. "ModuleDuziZeviResources": the downloaded
// level's "gfx/<resolution>/<module>" when it is there, else the folder shipped with the level
// when its probe scene resolves, else the bare module folder of the app. The chosen folder's
// resolution subfolder and the folder itself go to the end of the search paths and stay until the
// next call, which first drops every path naming the module.
class MiniGameResourceFolder {
public:
    static void addSearchPath(int levelIndex, const std::string& moduleFolder, const std::string& probeScene,
                              const std::string& resolution);
    static void removeSearchPath(const std::string& moduleFolder);
};
