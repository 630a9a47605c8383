#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Sprite.h"
#include "levelassets/winanimations/BorderCorner.h"
#include "levelassets/winanimations/BorderEdge.h"

class AnimationView;
struct CircularWinBorderAnimationData;

// One cell of a circular win border: two straight pieces and two corner pieces, each a frame
// animation turned to the edge or corner it draws. The pieces sit at the centre of one picture,
// so a cell view placed at a cell's bottom-left corner covers that cell.
class CircularWinBorderSpinItemView : public engine::Sprite {
public:
    // Autoreleased; null when the sprite cannot be made.
    static CircularWinBorderSpinItemView* create(const CircularWinBorderAnimationData* data, float frameTime);

    void playEdgeAnimation(BorderEdge edge);
    void playCornerAnimation(BorderCorner corner);
    // Stops the four pieces, drops them and leaves the border.
    void stopAnimation();

    // The size of one picture of the straight piece.
    engine::Size getSize() const { return m_frameSize; }

    AnimationView* getHorizontalLineView() const { return m_horizontalLine; }
    AnimationView* getVerticalLineView() const { return m_verticalLine; }
    AnimationView* getFirstCornerView() const { return m_firstCorner; }
    AnimationView* getSecondCornerView() const { return m_secondCorner; }

protected:
    explicit CircularWinBorderSpinItemView(const CircularWinBorderAnimationData* data) : m_data(data) {}
    ~CircularWinBorderSpinItemView() override = default;

private:
    bool init(float frameTime);
    AnimationView* addPiece(char kind, int frameCount, float frameTime);
    AnimationView* addPieceLike(const AnimationView* model);
    static void playPiece(AnimationView* piece, float rotation);

    const CircularWinBorderAnimationData* m_data;
    AnimationView* m_horizontalLine = nullptr;
    AnimationView* m_verticalLine = nullptr;
    AnimationView* m_firstCorner = nullptr;
    AnimationView* m_secondCorner = nullptr;
    engine::Size m_frameSize;
};
