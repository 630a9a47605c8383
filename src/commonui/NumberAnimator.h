#pragma once

#include <cstdint>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/base/WeakRef.h"
#include "engine/scene/Node.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {
class Action;
namespace ui {
class BitmapText;
}
}  // namespace engine

// Rolls a bitmap-font number label from the number it shows to a target over a given time,
// with commas, optionally ticking "fx-bee" while it rolls. The tick runs on the director's
// scheduler every 0.01 s, so the roll keeps its pace whatever the frame rate; a target below
// the shown number is shown at the first tick.
//
// Idle, or rolling while the tick is scheduled. A new roll while rolling starts over from the
// number the label shows then. The label is not owned. Main thread only.
class NumberAnimator : public engine::Node {
public:
    ENGINE_CREATE_FUNC(NumberAnimator)
    NumberAnimator();
    ~NumberAnimator() override;

    static constexpr float kTickInterval = 0.01f;
    static constexpr float kBeeInterval = 0.06f;
    static constexpr const char* kBeeSound = "fx-bee";

    // `bounds` is the size the label must keep to, less `margin` on both sides; `callerTag`
    // names the caller for whoever reads a trace and is not used otherwise.
    void animateLabelToNumber(engine::ui::BitmapText* label, const engine::Size& bounds, long long target,
                              float duration, bool playSound, int margin, const std::string& callerTag);

    bool isRolling() const;

private:
    void animateLabelToNumberInternal(float dt);
    void playBeeSound();
    void stopBeeSound();
    void finishRoll();
    void showCurrentValue();

    // Held, so that an animator outliving its director still unschedules safely.
    engine::RefPtr<engine::Scheduler> m_scheduler;
    engine::WeakRef<engine::ui::BitmapText> m_label;
    engine::Size m_bounds;
    int64_t m_targetValue = 0;
    double m_currentValue = 0;
    float m_duration = 0;
    bool m_playSound = false;
    int32_t m_margin = 0;
    double m_totalChange = 0;
    engine::Action* m_beeAction = nullptr;  // retained while it runs
};
