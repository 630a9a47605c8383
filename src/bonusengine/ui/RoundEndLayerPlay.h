#pragma once

#include <functional>

class BasicCSBElement;

namespace engine {
class Node;
}

namespace round_end_layer {

// The one animation both end layers play.
constexpr const char* kOpenAnimation = "Open";

// Adds `layer` to `parent` and plays its "Open" once; at its end (at once without one) the layer
// hides, `onClosed` runs when set, and the layer leaves its parent. The layer is kept alive
// through its own last-frame callback.
void playOnceAndLeave(BasicCSBElement* layer, engine::Node* parent, std::function<void()> onClosed);

}  // namespace round_end_layer
