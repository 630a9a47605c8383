#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"

class BonusWheelManager;
class HudLayer;
class MoreGamesBanner;
class PlayerProgressManager;

// Decides which banner sits under the reels of the game scene, shows and hides it, and moves the
// bonus-wheel button, the HUD, the reel grid and the special-offer views up by its height so
// that nothing is covered. Only players who never bought anything see banners: each showing
// starts with our own more-games banner for its time, then the ad network's banner takes its
// place. The network's banner is a native view over the whole screen, so hiding it (for a popup)
// puts the more-games banner, which lies under the popup layer, in its place.
class BannerAdManager {
public:
    enum class BannerType : uint8_t { None = 0, AdMob = 1, Custom = 2 };

    // How the reel grid moves for the banner: the game scene hands in its grid layer's
    // adjustForBannerView and discardBannerViewAdjustment (the grid layer changes when the
    // grid rebuilds itself, so these look it up at each call).
    struct GridShift {
        std::function<void(const engine::Vec2& offset)> adjustForBannerView;
        std::function<void()> discardBannerViewAdjustment;
    };

    BannerAdManager(HudLayer& hudLayer, GridShift grid, BonusWheelManager& bonusWheelManager,
                    PlayerProgressManager& playerProgressManager, bool bannersAllowed);
    BannerAdManager(const BannerAdManager&) = delete;
    BannerAdManager& operator=(const BannerAdManager&) = delete;

    // The scene's content height per pixel of the GL view's frame height. Measures the network
    // banner once, when a banner can be shown now; otherwise this scene never shows one.
    void init(float parentToScreenHeightProportion);
    bool canAnyBannerBeShown() const;

    void showBannerAd();
    void hideBannerAd();
    void enableBanners(bool enabled);
    // Removes and applies the shift again (the grid asks for it after it rebuilt itself).
    void reAdjustUI();

    bool showAdMobBanner();
    bool showCustomBanner(const std::function<void()>& onTimeout);
    void adjustUI();
    void discardUIAdjustments();

    BannerType getShownBannerType() const { return m_shownBannerType; }
    MoreGamesBanner* getCustomBanner() const { return m_customBanner.get(); }
    const engine::Size& getBannerSize() const { return m_bannerSize; }

private:
    void removeCustomBanner();

    HudLayer& m_hudLayer;
    GridShift m_grid;
    BonusWheelManager& m_bonusWheelManager;
    PlayerProgressManager& m_playerProgressManager;
    engine::Size m_bannerSize;  // height in scene units
    float m_parentToScreenHeightProportion = 0;
    // Held while kept: the HUD's root owns it once shown, but a banner that failed to show is
    // owned by nobody else.
    engine::RefPtr<MoreGamesBanner> m_customBanner;
    BannerType m_shownBannerType = BannerType::None;
    bool m_isBannerSizeKnown = false;
    bool m_areBannersAllowed;
    bool m_areBannersEnabled = true;
};
