#include "engine/testing/NodePath.h"

#include <string_view>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"

namespace engine::testing {

namespace {

std::vector<std::string_view> splitPath(std::string_view path) {
    std::vector<std::string_view> segments;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) {
            end = path.size();
        }
        std::string_view segment = path.substr(start, end - start);
        // Empty segments ("a//b", a leading or trailing '/') carry nothing; "**/**" is one "**".
        if (!segment.empty() && !(segment == "**" && !segments.empty() && segments.back() == "**")) {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    return segments;
}

// The children a path step looks through: a scroll view (and so a list view) holds its content in
// an inner container, which paths skip so that they read as the scene file names them.
const RefVector<Node>& searchChildren(const Node* node) {
    if (const auto* scroll = dynamic_cast<const ui::ScrollView*>(node)) {
        return scroll->getInnerContainer()->getChildren();
    }
    return node->getChildren();
}

Node* match(Node* node, const std::vector<std::string_view>& segments, size_t index);

// Depth-first over the descendants of `node`, in child order: the first one named `name`
// from which the rest of the path matches.
Node* matchBelow(Node* node, std::string_view name, const std::vector<std::string_view>& segments, size_t next) {
    for (Node* child : searchChildren(node)) {
        if (child->getName() == name) {
            if (Node* found = match(child, segments, next)) {
                return found;
            }
        }
        if (Node* found = matchBelow(child, name, segments, next)) {
            return found;
        }
    }
    return nullptr;
}

Node* match(Node* node, const std::vector<std::string_view>& segments, size_t index) {
    if (index == segments.size()) {
        return node;
    }
    std::string_view segment = segments[index];
    if (segment == "**") {
        if (index + 1 == segments.size()) {
            return node;
        }
        return matchBelow(node, segments[index + 1], segments, index + 2);
    }
    for (Node* child : searchChildren(node)) {
        if (child->getName() == segment) {
            if (Node* found = match(child, segments, index + 1)) {
                return found;
            }
        }
    }
    return nullptr;
}

}  // namespace

Node* findNodeByPath(Node* root, const std::string& path) {
    if (root == nullptr) {
        return nullptr;
    }
    return match(root, splitPath(path), 0);
}

}  // namespace engine::testing
