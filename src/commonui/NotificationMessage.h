#pragma once

#include <string>

#include "commonui/BasicNotification.h"

// A one-line text banner with an icon, centred horizontally in its parent.
class NotificationMessage : public BasicNotification {
public:
    static constexpr const char* kScene = "NotificationMessage.csb";

    // Built and unattached, autoreleased; null when the initialisation fails. The owner then
    // calls displayAtParent (or showAtParent).
    static NotificationMessage* create(const std::string& message, const std::string& iconTexture);

    using BasicNotification::init;
    // Centred horizontally in `parent`, the bottom edge raised by the offset's y; the offset's x
    // is not used.
    void alignIntoParentNode(engine::Node* parent, const engine::Vec2& offset) override;
    virtual bool init(const std::string& message, const std::string& iconTexture);

protected:
    NotificationMessage();
};
