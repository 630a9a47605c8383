#pragma once

#include <string>

#include "engine/base/Types.h"

namespace engine {
class Node;
class Timeline;
namespace ui {
class BitmapText;
}
}  // namespace engine

// The show and hide of a meter's tooltip bubbles: "Appear" once, then "Idle" looping, and
// "Disappear" once. Showing a shown bubble or hiding a hidden one plays nothing; a bubble never
// built does nothing at all.
class MeterTooltipBase {
public:
    MeterTooltipBase() = default;
    MeterTooltipBase(const MeterTooltipBase&) = delete;
    MeterTooltipBase& operator=(const MeterTooltipBase&) = delete;

    void show();
    void hide();
    void onShowAnimationFinish();
    void onHideAnimationFinish();
    void reset();

    bool isShown() const { return m_isShown; }

protected:
    ~MeterTooltipBase();
    // The timeline is kept alive by this bubble until reset.
    void setTimeline(engine::Timeline* timeline);
    // The bubble's label below its "rootNode" and the size of the box it is fitted into; null when
    // the scene lacks either (the lookups report it, and the bubble goes on without a text).
    static engine::ui::BitmapText* findText(const engine::Node* tooltipNode, const std::string& textName,
                                            const std::string& boundsName, engine::Size* boundsSize);

private:
    engine::Timeline* m_timeline = nullptr;
    bool m_isShown = false;
};
