#pragma once

#include <string>
#include <string_view>

// Names of a bonus game's scenes, pictures and sounds are resolved through the search paths, so a
// name must stay inside the bundle's folders: a name with a ".." segment, a leading "/", a
// backslash or a NUL breaks a configuration rule that names the key. Sub-folders ("fonts/x.fnt")
// are allowed, and an empty name is "not set" and passes.
void requireBonusAssetName(const std::string& name, std::string_view key);
