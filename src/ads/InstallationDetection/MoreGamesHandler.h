#pragma once

#include <string>

#include "core/Singleton.h"
#include "engine/services/Value.h"

// The cross-promotion of the maker's other games, as the lobby and the banner need it: the list
// of promoted games (one value map per game) is set by the host or a test, and is not ready
// while empty. Nothing fetches the list.
class MoreGamesHandler : public Singleton<MoreGamesHandler> {
public:
    static constexpr const char* kIconFileKey = "kGameIconFile";
    static constexpr const char* kBannerFileKey = "kGameBannerFile";
    static constexpr const char* kBannerTimeKey = "kGameBannerTime";
    static constexpr const char* kPackageKey = "kGamePackageName";
    static constexpr const char* kStoreUrlKey = "kGameStoreURL";
    static constexpr const char* kDefaultBannerFile = "MoreGames_banner.png";
    static constexpr float kDefaultBannerSeconds = 5.0f;

    void setMoreGamesData(engine::ValueVector data);
    void setMoreGamesFeatureEnabled(bool enabled) { m_featureEnabled = enabled; }
    // The next checkAndRefreshData rebuilds the list from this one.
    void setPendingData(engine::ValueVector data);

    engine::ValueVector getMoreGamesData() const { return m_data; }
    bool isMoreGamesFeatureEnabled() const { return m_featureEnabled; }
    void checkAndRefreshData();

    // False while the list is not ready; an index outside the list is a contract violation.
    bool isGameInstalled(int index) const;
    void performPlayAction(int index) const;
    void performInstallAction(int index) const;

    std::string getImagePathForIndex(int index) const;        // "" outside the list
    std::string getBannerImagePathForIndex(int index) const;  // "" when the entry has none
    float getBannerTimeoutForIndex(int index) const;          // 5 s when the entry has none
    std::string getDefaultBannerImagePath() const;
    float getDefaultBannerTimeout() const { return kDefaultBannerSeconds; }

private:
    friend class Singleton<MoreGamesHandler>;
    MoreGamesHandler() = default;
    const engine::ValueMap* entry(int index) const;
    std::string text(int index, const char* key) const;
    // The entry's file of that key below the writable path, where the promotion data is kept.
    std::string downloadedFile(int index, const char* key) const;

    engine::ValueVector m_data;
    engine::ValueVector m_pendingData;
    bool m_refreshPending = false;
    bool m_featureEnabled = true;
};
