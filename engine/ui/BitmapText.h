#pragma once

#include <string>

#include "engine/text/Label.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A text in a bitmap font (".fnt"). Its content size always follows the text: content
// adaptation cannot be turned off. A font that cannot be loaded leaves the text on the fallback
// metrics (size 32, advance 16, line height 32) and raises a soft assertion naming the file;
// no font at all ("") uses the fallback metrics silently. The label covers the content rectangle
// (anchored at its corner), so text fitting may adjust the label directly.
class BitmapText : public Widget {
public:
    static BitmapText* create();
    static BitmapText* create(const std::string& text, const std::string& fntFile);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const;
    void setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return m_fntFile; }

    void ignoreContentAdaptWithSize(bool ignore) override;  // stays on
    // The label's size, also after changes made to the label itself (font size, dimensions).
    const Size& getContentSize() const override;
    Label* getVirtualRenderer() override { return m_label; }
    Size getVirtualRendererSize() const override;

protected:
    BitmapText() = default;
    ~BitmapText() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

private:
    template <class U, class... A>
    friend U* ::engine::createObject(A&&...);

    Label* m_label = nullptr;  // child
    std::string m_fntFile;
};

}  // namespace engine::ui
