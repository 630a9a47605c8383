#pragma once

class IWinBorderAnimationView;

// The two views that together draw one border: the normal one and the one turned by 180 degrees.
// The node tree they were added to owns them; the pair only points at them.
class CombinedIWinBorderAnimationView {
public:
    void setViews(IWinBorderAnimationView* normal, IWinBorderAnimationView* reverse);

    IWinBorderAnimationView* getNormalView() const { return m_normal; }
    IWinBorderAnimationView* getReverseView() const { return m_reverse; }
    bool hasBothViews() const { return m_normal != nullptr && m_reverse != nullptr; }

private:
    IWinBorderAnimationView* m_normal = nullptr;
    IWinBorderAnimationView* m_reverse = nullptr;
};
