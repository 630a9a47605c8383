#pragma once

namespace engine::ui {

// The phases a widget reports to its touch callback. Apart from the widget so that helpers
// which only react to a phase need no widget header.
enum class TouchEventType { Began = 0, Moved = 1, Ended = 2, Canceled = 3 };

}  // namespace engine::ui
