#pragma once

#include <string>

#include "engine/scene/Layer.h"

// The game scene's layer above the HUD that every popup is put on. Each child added or removed
// is announced, after the change, with "POPUP_SHOWN_EVENT" or "POPUP_HIDDEN_EVENT" (user data:
// this layer), so the scene can hide its banner and pause its timers while a popup shows.
// Every form of addChild ends in one of the two overridden ones. Main thread only.
class PopupLayer : public engine::Layer {
public:
    static constexpr const char* kPopupShownEvent = "POPUP_SHOWN_EVENT";
    static constexpr const char* kPopupHiddenEvent = "POPUP_HIDDEN_EVENT";

    ENGINE_CREATE_FUNC(PopupLayer)

    using engine::Node::addChild;
    void addChild(engine::Node* child, int localZOrder, int tag) override;
    void addChild(engine::Node* child, int localZOrder, const std::string& name) override;
    // Announced even when `child` was not a child of this layer.
    void removeChild(engine::Node* child, bool cleanup = true) override;
    void onEnter() override;
    void onExit() override;
    bool init() override;

protected:
    PopupLayer() = default;

private:
    void announce(const char* eventName);
};
