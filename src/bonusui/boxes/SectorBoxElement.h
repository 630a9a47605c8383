#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "bonusui/boxes/IBoxElement.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"

class PieBorder;

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

// One sector of a pie wheel: the box scene cut to a wedge whose apex is the wheel's centre,
// its rewards shown from the start at the sector's scale and kept upright against the picker's
// turn. Winning it lights the borders on both edges; a fire sector (a "firewheel" box with extra
// picks) wears the fire background until it is won and fades back to its own before it reports
// itself opened.
class SectorBoxElement : public IBoxElement {
public:
    static constexpr const char* kBackgroundNodeName = "nodeBG";
    static constexpr const char* kClipperNodeName = "nodeClipper";
    static constexpr const char* kClippedNodeName = "nodeClipped";
    static constexpr const char* kEmptyBackgroundError =
        "Background Texture for the Wheel Spin Sector does not exist!";
    // Each half of the fire background's fade back to the sector's own.
    static constexpr float kFireFadeSeconds = 0.2f;

    // `halfAngle` is half the sector's angle (radians), `sectorScale` the scale of its rewards
    // and `pickerAngle` the wheel's picker direction (degrees). Null when the box cannot be
    // built (logged).
    static SectorBoxElement* create(int64_t bet, const BonusGameBox& box, const BonusGameBoxAssetsConfig& boxAssets,
                                    const BonusGameRoundAssetsConfig& roundAssets, float halfAngle,
                                    float sectorScale, float pickerAngle);

    using IBoxElement::init;
    bool init(int64_t bet, const BonusGameBox& box, const BonusGameBoxAssetsConfig& boxAssets,
              const BonusGameRoundAssetsConfig& roundAssets, float halfAngle, float sectorScale,
              float pickerAngle);
    virtual bool init(const BonusGameRoundAssetsConfig& roundAssets, float sectorScale, float pickerAngle);

    // The sector shows only the wedge of its half angle: the clipped part of the scene and the
    // rewards move into a clipping node under `clipperHost`. Nothing for no host.
    void cutSector(engine::Node* clipperHost);

    // The background shows the sprite frame `name`. False, with a content error, for an empty
    // name; a frame that is not cached is logged and the look kept.
    bool setBackground(const std::string& name);
    bool setIsFireSector(const std::string& name);
    bool isFireSector() const { return m_isFireSector; }
    void setBorders(PieBorder* first, PieBorder* second);
    void switchToDefault();

    void openBox(std::function<void()> done, bool openedWithoutPick) override;

    engine::Sprite* getBackground() const { return m_background.get(); }

protected:
    SectorBoxElement() = default;
    friend class BasicCSBElement;

private:
    // The fade back from fire, then the report.
    void resetFireSector();
    void invokeOpenBoxCallback();

    bool m_isFireSector = false;
    engine::WeakRef<PieBorder> m_firstBorder;   // clockwise edge
    engine::WeakRef<PieBorder> m_secondBorder;  // the other edge
    engine::WeakRef<engine::Sprite> m_background;
    engine::RefPtr<engine::SpriteFrame> m_defaultBackgroundFrame;
    std::function<void()> m_openCallback;
};
