#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include <functional>

#include "engine/base/Types.h"

namespace engine {
class CustomEvent;
class Node;
namespace ui {
class BitmapText;
}
}  // namespace engine

// What the jackpot widgets (the lobby counter, the game scene's tab) share: an amount label that
// counts from the jackpot's value now to its maximum over the cycle's remaining seconds, or
// shows "NO_INTERNET" while offline, and the listeners that keep it so.
namespace JackpotCounting {

inline constexpr const char* kNoInternetKey = "NO_INTERNET";
inline constexpr int kAnimatorTag = 0;

std::string noInternetText();
// The owner's animator (tag 0) goes; the label shows the value now as "%lld" fitted into
// `textBounds`, and a new animator counts it to the maximum, refitted into `countBounds`.
void restartCount(engine::Node* owner, engine::ui::BitmapText* label, int gameId, const engine::Size& textBounds,
                  const engine::Size& countBounds, const std::string& animatorName);
// Offline and still counting: the animator goes and the label shows "NO_INTERNET" in `textBounds`.
void showNoInternet(engine::Node* owner, engine::ui::BitmapText* label, const engine::Size& textBounds);
// The win event's data; a win without one breaks a rule ("Userdata should not be NULL").
int gameIdOfWin(engine::CustomEvent* event);
// A listener with fixed priority 2, kept by the caller and removed by removeListener.
engine::RefPtr<engine::CustomEventListener> listen(const char* event, std::function<void(engine::CustomEvent*)> handler);
void removeListener(const engine::RefPtr<engine::CustomEventListener>& listener);

}  // namespace JackpotCounting
