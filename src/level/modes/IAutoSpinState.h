#pragma once

// What the respin decision needs to know of the HUD: whether auto-spin is on. The HUD layer
// implements it, so the headless core never includes a view.
class IAutoSpinState {
public:
    virtual bool isAutoSpinActivated() const = 0;

protected:
    ~IAutoSpinState() = default;
};
