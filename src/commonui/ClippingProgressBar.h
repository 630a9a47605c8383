#pragma once

#include "engine/ui/LoadingBar.h"

// A loading bar that can clip a decoration (a glow, a particle effect riding on the front edge)
// to its own bar picture, and that tells how far its filled part reaches. Editor scenes name it
// as the custom class "ClippingProgressBar" of a "LoadingBar" node, so the object found in a
// scene really is one. It adds operations only: no data of its own.
class ClippingProgressBar : public engine::ui::LoadingBar {
public:
    static constexpr const char* kClassName = "ClippingProgressBar";

    static ClippingProgressBar* create();

    // Puts a clipping node, stenciled by the bar's inner picture, under the bar and moves the
    // decoration (when given) into it, so the decoration shows only where the bar's picture is.
    void initialize(engine::Node* decoration);
    // Total length × percent ÷ 100: from the bar's start to the end of its filled part.
    float getProgressWidth() const;

protected:
    ClippingProgressBar() = default;

private:
    template <class U, class... A>
    friend U* ::engine::createObject(A&&...);
};
