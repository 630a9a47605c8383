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

}  // namespace plist
}  // namespace engine
