#pragma once

#include <functional>
#include <memory>

class BasicHintPopup;
class BonusGameHUD;
class IBonusGameCommand;

namespace hint_popup_sequence {

// Shows `popup` (made by `hud` for `command`) after `seconds`: once it has appeared the HUD's spin
// button closes it (after the picks-left sounds, with `picksLeftSfx`), a touch on it presses the
// spin button's look, and once it has hidden `closing` (when set) runs, then `done`. Without a
// popup `done` runs at once and `closing` never. Every callback is guarded by `command`.
void run(IBonusGameCommand& command, BonusGameHUD& hud, BasicHintPopup* popup, bool picksLeftSfx,
         std::function<void()> closing, float seconds, std::function<void()> done);

}  // namespace hint_popup_sequence
