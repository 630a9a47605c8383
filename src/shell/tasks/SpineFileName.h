#pragma once

#include <string>

// Spine file names of a level, possibly downloaded, become paths below the level's folders: a name
// with "..", a leading "/", a backslash or a NUL could reach outside them and is refused.
bool isSafeSpineFileName(const std::string& name);
