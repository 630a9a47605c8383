#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Checks a ".csb" file more strictly than the loader does, so that every scene the game ships can
// be checked before it runs: besides what makes a load fail (malformed JSON, wrong format,
// unknown node types, fields of the wrong shape), it reports unknown fields, duplicate action
// tags, nested scenes that cannot be found, duplicate animation names, ranges and keys beyond the
// duration, and track targets that do not resolve in the target scene. Other files (nested and
// target scenes) resolve through FileUtils' search paths.
class SceneValidator {
public:
    // One readable line per problem ("<node path>: unknown field 'colour'"); empty when valid.
    static std::vector<std::string> validateFile(const std::string& nameOrPath);
    static std::vector<std::string> validateText(std::string_view text, const std::string& fullPath);
};

}  // namespace engine
