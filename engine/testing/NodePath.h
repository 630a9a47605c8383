#pragma once

#include <string>

namespace engine {
class Node;
}

namespace engine::testing {

// Finds a node below `root` by a path of names separated by '/', each a direct child's name.
// "**" matches any depth: the following name is looked for depth-first, in child order
// ("**/btnOk", "centerContainer/**/label"). An empty path gives root; a trailing "**" matches
// root itself. nullptr when nothing matches or root is null.
Node* findNodeByPath(Node* root, const std::string& path);

}  // namespace engine::testing
