#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Value;
using ValueMap = std::unordered_map<std::string, Value>;

namespace plist {

// Root dict gives a Map, root array a Vector. On failure `out` is left None and `error`
// (when given) names the line and the reason.
bool parse(std::string_view xml, Value& out, std::string* error = nullptr);

// Root must be a Map or a Vector (an IntKeyMap is written as a dict with decimal keys);
// any other root gives "". Keys are sorted byte-wise so that equal maps give equal files.
std::string write(const Value& root);
// The same text as write(Value(root)), without the copy of the dictionary.
std::string write(const ValueMap& root);
// The same text into `out`, replacing what it held; a caller writing often keeps one string, so
// its room is used again instead of a new block taken from the heap for each text.
void write(const ValueMap& root, std::string& out);

}  // namespace plist
}  // namespace engine
