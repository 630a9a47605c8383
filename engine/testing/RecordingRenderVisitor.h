#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/RenderVisitor.h"

namespace engine::testing {

// Wants every frame and records, per visited node, its name, world position (of the anchor
// point), displayed opacity and, for sprites, the texture shown. lastFrame() holds the most recent complete or current frame.
class RecordingRenderVisitor : public RenderVisitor {
public:
    struct Visit {
        std::string name;
        Vec2 worldPosition;
        uint8_t opacity = 255;
        const Texture* texture = nullptr;  // what a sprite shows; null for other nodes
    };
    struct Clip {
        std::string name;
        bool begin = true;
        size_t visitIndex = 0;   // number of visits recorded before this clip event in the frame
    };

    bool wantsFrames() const override { return true; }
    void beginFrame(const Size& winSize) override;
    void visitNode(const Node& node, const RenderState& state) override;
    void beginClip(const Node& clipper, const RenderState& state) override;
    void endClip(const Node& clipper) override;
    void endFrame() override;
    void renderToTexture(Node& root, Texture& target) override;

    const std::vector<Visit>& lastFrame() const { return m_current; }
    const std::vector<Clip>& lastClips() const { return m_clips; }
    size_t frameCount() const { return m_frames; }
    const Size& lastWinSize() const { return m_winSize; }
    // Names of the roots passed to renderToTexture, in call order.
    const std::vector<std::string>& textureRenders() const { return m_textureRenders; }

private:
    std::vector<Visit> m_current;
    std::vector<Clip> m_clips;
    std::vector<std::string> m_textureRenders;
    Size m_winSize;
    size_t m_frames = 0;
};

}  // namespace engine::testing
