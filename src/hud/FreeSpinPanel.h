#pragma once

#include "engine/base/RefPtr.h"

namespace engine {
class FiniteAction;
class Layer;
class Node;
class Timeline;
namespace ui {
class BitmapText;
}
}  // namespace engine

// The texts of the free-spin panel in the HUD scene: spins left, the mode's multiplier (or the
// total bet when it has none), the spin's win and the mode's total win, with the panel's appear
// and disappear animations. The HUD owns it and forwards to it.
class FreeSpinPanel {
public:
    static constexpr const char* kTimelineFile = "LevelBottomContainer.csb";
    static constexpr const char* kAppearAnimation = "freespins_mode_appear";
    static constexpr const char* kDisappearAnimation = "freespins_mode_disappear";
    static constexpr float kPanelActionSeconds = 1.0f;

    FreeSpinPanel() = default;
    virtual ~FreeSpinPanel() = default;
    FreeSpinPanel(const FreeSpinPanel&) = delete;
    FreeSpinPanel& operator=(const FreeSpinPanel&) = delete;

    // Finds the panel's nodes below the HUD root and runs the panel's timeline on it.
    virtual void init(engine::Layer* uiLayer);

    void updateSpinCountWithText(int count);
    void updateSpinCountText(int count);
    // Counts the shown number to `count` over 1 s; the stored count stays.
    void animateSpinCountText(int count);
    void reinitSpinPanel(int multiplier, long long bet);
    void updateMultiplierTexts(int multiplier);
    void updateBetTexts(long long bet);
    void updateWinText(long long amount);
    void updateTotalWinText(long long amount);
    void animateWinAmount(long long amount, float duration);
    // Plays the appear or disappear animation and lasts 1 s whatever its length.
    engine::FiniteAction* getFreeSpinPanelAction(bool appear) const;

    int getFreeSpinCount() const { return m_freeSpinCount; }

private:
    engine::RefPtr<engine::Timeline> m_timeline;
    engine::ui::BitmapText* m_txtFreeSpinCount = nullptr;
    engine::ui::BitmapText* m_txtMultiplierValue = nullptr;
    engine::ui::BitmapText* m_txtMultiplierLabel = nullptr;
    engine::ui::BitmapText* m_txtFreeSpinWinValue = nullptr;
    engine::ui::BitmapText* m_txtFreeSpinTotalWinAmount = nullptr;
    engine::Node* m_freeSpinContainer = nullptr;
    int m_freeSpinCount = 0;
};
