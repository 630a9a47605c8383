/*
 * Turns a scene node's description into a ui widget and its settings. createWidget maps the type
 * name to a class; applyType branches on the same name and casts the node before handing it to the
 * matching helper. The helpers mostly set a property when its field is present, so an absent field
 * leaves what the widget already has; a text's size and a scroll view's clipping get a value
 * regardless. applyAfterSize has to follow the step that sets the node's size. Nothing is kept
 * between calls: the node and the description carry the whole state.
 */
#include "engine/editor/WidgetProperties.h"

#include "engine/base/Assert.h"
#include "engine/editor/SceneData.h"
#include "engine/editor/SceneSchema.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutComponent.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine::widget_properties {

namespace {

namespace schema = scene_schema;
using ui::ResourceType;

// Accepts a real Boolean and nothing else: a number 1 or a string "true" yields the fallback, so a
// mistyped field acts like a missing one.
bool flag(const SceneNodeData& data, const char* field, bool fallback) {
    const Value& v = data.field(field);
    return v.getType() == Value::Type::Boolean ? v.asBool() : fallback;
}

// Converts whatever the field holds through asString. Callers test has() first, so that a missing
// field does not overwrite a setting of the widget.
std::string text(const SceneNodeData& data, const char* field) { return data.field(field).asString(); }

// Keeps "not given" apart from zero: a null entry yields nullopt while 0 yields 0, so the layout
// component can be given one axis without the other.
std::optional<float> optionalNumber(const Value& v) {
    if (v.isNumber()) return v.asFloat();
    return std::nullopt;
}

// Maps the schema's picture kind to the widgets' own; a kind other than Frame counts as an image
// file.
ResourceType resourceType(const schema::Picture& picture) {
    return picture.kind == schema::Picture::Kind::Frame ? ResourceType::Frame : ResourceType::File;
}

// Calls `load(name, type)` with the field's picture when the field is present.
template <class Load>
void withPicture(const SceneNodeData& data, const char* field, Load load) {
    // When the field cannot be read as a picture, `load` is not called and the widget keeps the
    // picture it has.
    if (auto picture = schema::readPicture(data.field(field))) {
        load(picture->name, resourceType(*picture));
    }
}

// The texture is loaded with scale9 already decided, and the insets come last, when both are in
// place.
void applyImageView(ui::ImageView& view, const SceneNodeData& data) {
    if (data.has("scale9")) view.setScale9Enabled(flag(data, "scale9", false));
    withPicture(data, "picture", [&](const std::string& name, ResourceType type) { view.loadTexture(name, type); });
    if (auto insets = schema::readRect4(data.field("capInsets"))) view.setCapInsets(*insets);
}

// The three state pictures are independent: a description may give just "normal", and the pressed
// and disabled loads are then skipped. The title fields are handled one by one in the same way, so
// a partial description changes those settings alone.
void applyButton(ui::Button& button, const SceneNodeData& data) {
    if (data.has("scale9")) button.setScale9Enabled(flag(data, "scale9", false));
    withPicture(data, "normal", [&](const std::string& n, ResourceType t) { button.loadTextureNormal(n, t); });
    withPicture(data, "pressed", [&](const std::string& n, ResourceType t) { button.loadTexturePressed(n, t); });
    withPicture(data, "disabled", [&](const std::string& n, ResourceType t) { button.loadTextureDisabled(n, t); });
    // One inset rectangle is handed over for the whole button; there is no field per state
    // picture.
    if (auto insets = schema::readRect4(data.field("capInsets"))) button.setCapInsets(*insets);
    if (data.has("titleFont")) button.setTitleFontName(text(data, "titleFont"));
    if (data.has("titleFontSize")) button.setTitleFontSize(data.field("titleFontSize").asFloat());
    if (data.has("title")) button.setTitleText(text(data, "title"));
    if (auto color = schema::readColor3(data.field("titleColor"))) button.setTitleColor(*color);
}

// An unknown name falls back to Left instead of failing, so a misspelt "centre" gives left-aligned
// text.
TextHAlignment hAlignment(const std::string& name) {
    if (name == "center") return TextHAlignment::Center;
    if (name == "right") return TextHAlignment::Right;
    return TextHAlignment::Left;
}

// Top serves both for "top" itself and for names not listed here.
TextVAlignment vAlignment(const std::string& name) {
    if (name == "center") return TextVAlignment::Center;
    if (name == "bottom") return TextVAlignment::Bottom;
    return TextVAlignment::Top;
}

void applyText(ui::Text& label, const SceneNodeData& data) {
    if (data.has("font")) label.setFontName(text(data, "font"));
    // Set even when the field is missing: applying a description without fontSize puts a size
    // changed at run time back to 20.
    label.setFontSize(data.has("fontSize") ? data.field("fontSize").asFloat() : 20.0f);
    if (auto area = schema::readVec2(data.field("areaSize"))) label.setTextAreaSize(Size(area->x, area->y));
    if (data.has("hAlign")) label.setTextHorizontalAlignment(hAlignment(text(data, "hAlign")));
    if (data.has("vAlign")) label.setTextVerticalAlignment(vAlignment(text(data, "vAlign")));
    if (data.has("text")) label.setString(text(data, "text"));
}

void applyBitmapText(ui::BitmapText& label, const SceneNodeData& data) {
    // A missing font file is reported by the text itself; a text that names none is as broken.
    if (data.has("font")) {
        label.setFntFile(text(data, "font"));
    } else {
        ENGINE_SOFT_ASSERT(false, "scene node '" + data.name() + "': bitmap text names no font");
    }
    if (data.has("text")) label.setString(text(data, "text"));
}

// Shared by plain layouts and, through applyScrollView, by scroll and list views; `clipByDefault`
// is the one difference between them.
void applyLayout(ui::Layout& layout, const SceneNodeData& data, bool clipByDefault) {
    // Without a clip field a plain layout is left alone, while a scroll view has clipping turned
    // on. An explicit false wins in both cases, since flag() uses the default just for values that
    // are not Boolean.
    if (data.has("clip") || clipByDefault) layout.setClippingEnabled(flag(data, "clip", clipByDefault));
    if (auto color = schema::readColor3(data.field("bgColor"))) layout.setBackgroundColor(*color);
    if (data.has("bgOpacity")) layout.setBackgroundOpacity(schema::readByte(data.field("bgOpacity")));
    withPicture(data, "bgImage", [&](const std::string& n, ResourceType t) { layout.setBackgroundImage(n, t); });
}

// Vertical is the answer for "vertical" and for unknown names alike.
ui::ScrollView::Direction scrollDirection(const std::string& name) {
    if (name == "horizontal") return ui::ScrollView::Direction::Horizontal;
    if (name == "both") return ui::ScrollView::Direction::Both;
    if (name == "none") return ui::ScrollView::Direction::None;
    return ui::ScrollView::Direction::Vertical;
}

// Covers what does not depend on the view's size. The inner container's size is left to
// applyAfterSize, which runs once the view has its own size.
void applyScrollView(ui::ScrollView& view, const SceneNodeData& data) {
    applyLayout(view, data, true);
    if (data.has("direction")) view.setDirection(scrollDirection(text(data, "direction")));
    if (data.has("bounce")) view.setBounceEnabled(flag(data, "bounce", false));
    if (data.has("inertia")) view.setInertiaScrollEnabled(flag(data, "inertia", true));
    if (data.has("scrollBar")) view.setScrollBarEnabled(flag(data, "scrollBar", true));
}

// Unknown names, like "centerHorizontal" itself, give CenterHorizontal.
ui::ListView::Gravity gravity(const std::string& name) {
    if (name == "left") return ui::ListView::Gravity::Left;
    if (name == "right") return ui::ListView::Gravity::Right;
    if (name == "top") return ui::ListView::Gravity::Top;
    if (name == "bottom") return ui::ListView::Gravity::Bottom;
    if (name == "centerVertical") return ui::ListView::Gravity::CenterVertical;
    return ui::ListView::Gravity::CenterHorizontal;
}

// Goes through the scroll view's fields first, so a list view also clips unless its description
// says otherwise.
void applyListView(ui::ListView& view, const SceneNodeData& data) {
    applyScrollView(view, data);
    if (data.has("itemsMargin")) view.setItemsMargin(data.field("itemsMargin").asFloat());
    if (data.has("gravity")) view.setGravity(gravity(text(data, "gravity")));
}

void applySlider(ui::Slider& slider, const SceneNodeData& data) {
    if (data.has("scale9")) slider.setScale9Enabled(flag(data, "scale9", false));
    withPicture(data, "bar", [&](const std::string& n, ResourceType t) { slider.loadBarTexture(n, t); });
    withPicture(data, "progressBar", [&](const std::string& n, ResourceType t) { slider.loadProgressBarTexture(n, t); });
    // The pressed and disabled balls are read inside this branch, so without a normal ball they
    // have no effect. When one of them is absent, an empty name takes its place in the call.
    if (auto ball = schema::readPicture(data.field("ball"))) {
        // The three ball pictures load together and share the normal ball's kind.
        auto pressed = schema::readPicture(data.field("ballPressed"));
        auto disabled = schema::readPicture(data.field("ballDisabled"));
        slider.loadBallTextures(ball->name, pressed ? pressed->name : "", disabled ? disabled->name : "",
                                resourceType(*ball));
    }
    // The bar and its progress part get the same insets; the description has no separate field for
    // the second.
    if (auto insets = schema::readRect4(data.field("capInsets"))) {
        slider.setCapInsetsBarRenderer(*insets);
        slider.setCapInsetsProgressBar(*insets);
    }
    // The maximum goes first, so that setPercent already runs with the described range: for
    // maxPercent 200 and percent 150, the 150 arrives when the maximum is 200.
    if (data.has("maxPercent")) slider.setMaxPercent(data.field("maxPercent").asInt());
    if (data.has("percent")) slider.setPercent(data.field("percent").asInt());
}

void applyLoadingBar(ui::LoadingBar& bar, const SceneNodeData& data) {
    if (data.has("scale9")) bar.setScale9Enabled(flag(data, "scale9", false));
    withPicture(data, "bar", [&](const std::string& n, ResourceType t) { bar.loadTexture(n, t); });
    if (auto insets = schema::readRect4(data.field("capInsets"))) bar.setCapInsets(*insets);
    if (data.has("direction")) {
        // Anything but "right" means Left, so a misspelt direction still fills from a defined
        // side.
        bar.setDirection(text(data, "direction") == "right" ? ui::LoadingBar::Direction::Right
                                                            : ui::LoadingBar::Direction::Left);
    }
    // Read as a float, where the slider reads an integer: 33.5 is passed on with its fraction.
    if (data.has("percent")) bar.setPercent(data.field("percent").asFloat());
}

// The selected state is set after both pictures have been requested; without the field the box
// keeps its current state.
void applyCheckBox(ui::CheckBox& box, const SceneNodeData& data) {
    withPicture(data, "background", [&](const std::string& n, ResourceType t) { box.loadTextureBackGround(n, t); });
    withPicture(data, "cross", [&](const std::string& n, ResourceType t) { box.loadTextureFrontCross(n, t); });
    if (data.has("selected")) box.setSelected(flag(data, "selected", false));
}

}  // namespace

// The names are compared exactly, including case. A widget type added here also needs a branch in
// applyType, or its own fields are ignored.
Node* createWidget(const SceneNodeData& data) {
    const std::string& type = data.type();
    if (type == "ImageView") return ui::ImageView::create();
    if (type == "Button") return ui::Button::create();
    if (type == "Text") return ui::Text::create();
    if (type == "BitmapText") return ui::BitmapText::create();
    if (type == "Layout") return ui::Layout::create();
    if (type == "ScrollView") return ui::ScrollView::create();
    if (type == "ListView") return ui::ListView::create();
    if (type == "Slider") return ui::Slider::create();
    if (type == "LoadingBar") return ui::LoadingBar::create();
    if (type == "CheckBox") return ui::CheckBox::create();
    return nullptr;
}

// Works on the node's actual class, not on the description's type name, so a node that is no
// widget passes through unchanged.
void applyStandard(Node& node, const SceneNodeData& data) {
    auto* widget = dynamic_cast<ui::Widget*>(&node);
    if (widget == nullptr) return;
    if (data.has("touchEnabled")) widget->setTouchEnabled(flag(data, "touchEnabled", false));
    if (data.has("enabled")) widget->setEnabled(flag(data, "enabled", true));
    if (data.has("flip")) {
        // The flip is a list of two entries, horizontal then vertical. A list of another length is
        // ignored as a whole: [true] flips nothing.
        const ValueVector& flip = data.field("flip").asValueVector();
        if (auto* view = dynamic_cast<ui::ImageView*>(widget); view != nullptr && flip.size() == 2) {
            view->setFlippedX(flip[0].asBool());
            view->setFlippedY(flip[1].asBool());
        }
    }
}

// The type name picks the branch and the cast then checks the node. When the two disagree, as for
// a "Button" description on a text node, nothing is set. A base class still matches: a "Layout"
// description on a list view sets the layout fields alone.
void applyType(Node& node, const SceneNodeData& data) {
    const std::string& type = data.type();
    // Most derived first: a list view is a scroll view is a layout.
    if (type == "ImageView") {
        if (auto* w = dynamic_cast<ui::ImageView*>(&node)) applyImageView(*w, data);
    } else if (type == "Button") {
        if (auto* w = dynamic_cast<ui::Button*>(&node)) applyButton(*w, data);
    } else if (type == "Text") {
        if (auto* w = dynamic_cast<ui::Text*>(&node)) applyText(*w, data);
    } else if (type == "BitmapText") {
        if (auto* w = dynamic_cast<ui::BitmapText*>(&node)) applyBitmapText(*w, data);
    } else if (type == "ListView") {
        if (auto* w = dynamic_cast<ui::ListView*>(&node)) applyListView(*w, data);
    } else if (type == "ScrollView") {
        if (auto* w = dynamic_cast<ui::ScrollView*>(&node)) applyScrollView(*w, data);
    } else if (type == "Layout") {
        if (auto* w = dynamic_cast<ui::Layout*>(&node)) applyLayout(*w, data, false);
    } else if (type == "Slider") {
        if (auto* w = dynamic_cast<ui::Slider*>(&node)) applySlider(*w, data);
    } else if (type == "LoadingBar") {
        if (auto* w = dynamic_cast<ui::LoadingBar*>(&node)) applyLoadingBar(*w, data);
    } else if (type == "CheckBox") {
        if (auto* w = dynamic_cast<ui::CheckBox*>(&node)) applyCheckBox(*w, data);
    }
}

// The cast also accepts list views, which derive from the scroll view, so innerSize works for both
// types.
void applyAfterSize(Node& node, const SceneNodeData& data) {
    if (auto* view = dynamic_cast<ui::ScrollView*>(&node)) {
        if (auto inner = schema::readVec2(data.field("innerSize"))) view->setInnerContainerSize(Size(inner->x, inner->y));
    }
}

// A `layout` that is missing or not a map leaves the node's present component alone. An empty map
// does not: it replaces that component with one in its default state.
void applyLayoutComponent(Node& node, const SceneNodeData& data) {
    const Value& value = data.field("layout");
    if (!value.isMap()) return;
    const ValueMap& layout = value.asValueMap();
    // A missing key reads as Value::Null, so the code below can ask for optional keys without
    // testing for them. The result is a reference into the description's map, valid as long as
    // that map is.
    auto get = [&](const char* key) -> const Value& {
        auto it = layout.find(key);
        return it == layout.end() ? Value::Null : it->second;
    };
    ui::LayoutComponent* component = ui::LayoutComponent::create();
    // Takes a list of exactly two entries and hands over each as an optional. [0.5, null] gives
    // the first axis 0.5 and the second nullopt; with another length the setter is not called.
    auto pair = [&](const char* key, auto set) {
        const ValueVector& items = get(key).asValueVector();
        if (items.size() == 2) set(optionalNumber(items[0]), optionalNumber(items[1]));
    };
    pair("percentPosition", [&](auto x, auto y) { component->setPercentPosition(x, y); });
    pair("percentSize", [&](auto w, auto h) { component->setPercentSize(w, h); });
    std::optional<float> left = optionalNumber(get("left"));
    std::optional<float> right = optionalNumber(get("right"));
    std::optional<float> bottom = optionalNumber(get("bottom"));
    std::optional<float> top = optionalNumber(get("top"));
    // The given edge positions the node; with both given, left (bottom) does and both stretch.
    if (left) {
        // The test is for presence, not for a non-zero value: left 0 still pins the node to the
        // left edge.
        component->setHorizontalEdge(ui::LayoutComponent::HorizontalEdge::Left, *left);
    } else if (right) {
        component->setHorizontalEdge(ui::LayoutComponent::HorizontalEdge::Right, *right);
    }
    if (bottom) {
        component->setVerticalEdge(ui::LayoutComponent::VerticalEdge::Bottom, *bottom);
    } else if (top) {
        component->setVerticalEdge(ui::LayoutComponent::VerticalEdge::Top, *top);
    }
    // Stretching uses both margins whichever edge was chosen above, with 0 for a missing one. Left
    // 10 and right 20 give edge Left at 10 and stretch margins 10 and 20; right 20 alone gives
    // edge Right at 20 and margins 0 and 20.
    if (get("stretchWidth").asBool()) component->setStretchWidth(true, left.value_or(0), right.value_or(0));
    if (get("stretchHeight").asBool()) component->setStretchHeight(true, bottom.value_or(0), top.value_or(0));
    // The old component goes first, so that the node does not end up with two under the same name.
    node.removeComponent(ui::LayoutComponent::kName);
    node.addComponent(component);
}

// The return value tells whether the node could take a picture, not whether the picture was found:
// the outcome of loadTexture is not looked at.
bool applyPicture(Node& node, const std::string& name, bool isFrame) {
    auto* view = dynamic_cast<ui::ImageView*>(&node);
    if (view == nullptr) return false;
    view->loadTexture(name, isFrame ? ResourceType::Frame : ResourceType::File);
    return true;
}

}  // namespace engine::widget_properties
