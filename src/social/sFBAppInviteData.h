#pragma once

#include <string>

// What an app invite shows; the caller passes title and message already localized.
struct sFBAppInviteData {
    std::string previewImageUrl;
    std::string appLinkUrl;
    std::string title;
    std::string message;
};
