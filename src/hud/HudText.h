#pragma once

#include <string>

namespace engine::ui {
class BitmapText;
}

// How the bottom HUD writes its texts: amounts with thousands separators, each label fitted to
// its "…Bounds" sibling.
namespace hudtext {

// The scene that counts a label up to a new number.
inline constexpr const char* kNumberUpdateScene = "NumberUpdateAnimation.csb";

void showText(engine::ui::BitmapText* label, const std::string& text);
// An amount of 0 shows as an empty text unless `showZero`.
void showAmount(engine::ui::BitmapText* label, long long amount, bool showZero);
// Counts the label to `target` so that the counting scene's animation lasts `seconds`.
void animateAmount(engine::ui::BitmapText* label, long long target, float seconds);

}  // namespace hudtext
