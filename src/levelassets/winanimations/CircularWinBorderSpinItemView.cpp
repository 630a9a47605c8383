/*
 * Builds the pieces of one border cell from its data record, then turns and plays one of them
 * whenever the border's light reaches the cell. Creation runs through init, which loads one
 * straight and one corner animation and makes a like copy of each; the record is read only there.
 * The play methods just choose a piece and an angle. After a stop the piece pointers are null, so
 * a late play call does nothing.
 */
#include "levelassets/winanimations/CircularWinBorderSpinItemView.h"

#include <string>

#include "engine/textures/SpriteFrame.h"
#include "engine/textures/SpriteFrameCache.h"
#include "levelassets/AnimationView.h"
#include "levelassets/InitialiseOrRelease.h"
#include "levelassets/winanimations/CircularWinBorderAnimationData.h"

namespace {

// Only names from the parser's table reach here, so the sheet stays inside "win_border/".
std::string sheetOf(const CircularWinBorderAnimationData& data) { return "win_border/" + data.animationName + ".plist"; }

}  // namespace

// The record is kept by pointer and read without a null check, so it must exist for as long as
// init runs.
CircularWinBorderSpinItemView* CircularWinBorderSpinItemView::create(const CircularWinBorderAnimationData* data,
                                                                     float frameTime) {
    return initialiseOrRelease(new (std::nothrow) CircularWinBorderSpinItemView(data),
                               [&](CircularWinBorderSpinItemView& view) { return view.init(frameTime); });
}

bool CircularWinBorderSpinItemView::init(float frameTime) {
    if (!engine::Sprite::init()) {
        return false;
    }
    // A piece runs through its beginning and its ending frames in one go: 4 beginning and 6 ending
    // frames make a 10-frame animation. The border starts the next cell after the beginning frames
    // alone, so neighbouring pieces overlap.
    const int lineFrames = m_data->lineBeginFrameCount + m_data->lineEndingFrameCount;
    const int curveFrames = m_data->curveBeginFrameCount + m_data->curveEndingFrameCount;
    // Each pair of pieces shows the same frames turned differently: the second of a pair plays
    // the first one's animation instead of loading the sheet and looking the frames up again
    // (a winning tile's border is built when the reels stop).
    m_horizontalLine = addPiece('l', lineFrames, frameTime);
    m_verticalLine = addPieceLike(m_horizontalLine);
    if (m_horizontalLine == nullptr || m_verticalLine == nullptr) {
        return false;
    }
    // The sheet is loaded now, by the pieces above.
    if (engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->getSpriteFrame(m_data->animationName + "_l_1.png")) {
        m_frameSize = frame->getOriginalSize();
    }
    m_firstCorner = addPiece('c', curveFrames, frameTime);
    m_secondCorner = addPieceLike(m_firstCorner);
    if (m_firstCorner == nullptr || m_secondCorner == nullptr) {
        return false;
    }
    // All four pieces share the middle of the straight picture, (60, 50) for one of 120 by 100, so
    // this has to follow the size lookup.
    const engine::Vec2 centre(m_frameSize.width / 2, m_frameSize.height / 2);
    for (AnimationView* piece : {m_horizontalLine, m_verticalLine, m_firstCorner, m_secondCorner}) {
        piece->setPosition(centre);
    }
    return true;
}

AnimationView* CircularWinBorderSpinItemView::addPiece(char kind, int frameCount, float frameTime) {
    // The kind letter picks the frames within one sheet: 'c' with the name "MagicalLightning"
    // gives the sheet "win_border/MagicalLightning.plist" and the frame prefix
    // "MagicalLightning_c_".
    AnimationView* piece = AnimationView::create(sheetOf(*m_data), frameCount, frameTime,
                                                 m_data->animationName + "_" + kind + "_");
    if (piece != nullptr) {
        addChild(piece);
    }
    return piece;
}

// A null model gives a null piece, which lets init make both pieces of a pair before it checks
// either.
AnimationView* CircularWinBorderSpinItemView::addPieceLike(const AnimationView* model) {
    AnimationView* piece = model != nullptr ? AnimationView::createLike(*model) : nullptr;
    if (piece != nullptr) {
        addChild(piece);
    }
    return piece;
}

void CircularWinBorderSpinItemView::playPiece(AnimationView* piece, float rotation) {
    if (piece == nullptr) {
        return;  // stopped: the pieces are gone
    }
    piece->setRotation(rotation);
    piece->play();
}

// Opposite edges share a piece, so one cell view cannot show both at once: asking for Bottom after
// Top turns the same piece from 0 to 180. Adjacent edges use different pieces and can overlap in
// time.
void CircularWinBorderSpinItemView::playEdgeAnimation(BorderEdge edge) {
    switch (edge) {
        case BorderEdge::Top:
            playPiece(m_horizontalLine, 0);
            break;
        case BorderEdge::Bottom:
            playPiece(m_horizontalLine, 180);
            break;
        case BorderEdge::Left:
            playPiece(m_verticalLine, 270);
            break;
        case BorderEdge::Right:
            playPiece(m_verticalLine, 90);
            break;
    }
}

// Diagonally opposite corners share a piece in the same way, half a turn apart.
void CircularWinBorderSpinItemView::playCornerAnimation(BorderCorner corner) {
    switch (corner) {
        case BorderCorner::TopLeft:
            playPiece(m_firstCorner, 0);
            break;
        case BorderCorner::BottomRight:
            playPiece(m_firstCorner, 180);
            break;
        case BorderCorner::BottomLeft:
            playPiece(m_secondCorner, 270);
            break;
        case BorderCorner::TopRight:
            playPiece(m_secondCorner, 90);
            break;
    }
}

void CircularWinBorderSpinItemView::stopAnimation() {
    for (AnimationView* piece : {m_horizontalLine, m_verticalLine, m_firstCorner, m_secondCorner}) {
        if (piece != nullptr) {
            piece->stop();
        }
    }
    // Cleared after the stops, which need the pointers, and before the children go, so that no
    // field points at a removed piece.
    m_horizontalLine = m_verticalLine = m_firstCorner = m_secondCorner = nullptr;
    removeAllChildren();
    // Comes last because the parent may hold the last reference to this view; no member may be
    // touched after it.
    removeFromParent();
}
