#pragma once

#include "shell/PopUpTask.h"

class NormalPopup;

// Tells the player that a level failed to download. The button asks the lobby
// to retry the level; any other way out posts the retry event with -1, so the
// lobby only resets the tile.
class DownloadFailPopupLink : public PopUpTask {
public:

    DownloadFailPopupLink(int levelId, bool canRetry);
    ~DownloadFailPopupLink() override;
    void process() override;
    void onClose(int levelId);

private:
    int m_levelId;
    bool m_canRetry;
    NormalPopup* m_popup = nullptr;  // not owned
};
