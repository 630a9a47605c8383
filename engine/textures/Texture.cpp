/*
 * Builds textures from a decoded image or a bare size and reports their size in points and bytes.
 * Both image routes go through newWithImage, and init rejects negative sizes before it sets a
 * field.
 */
#include "engine/textures/Texture.h"

#include "engine/app/Director.h"
#include "engine/services/Image.h"

namespace engine {

Texture* Texture::createWithSize(int pixelsWide, int pixelsHigh) {
    return createObject<Texture>(pixelsWide, pixelsHigh, std::string(), std::unique_ptr<Bytes>());
}

Texture* Texture::createWithImage(const Image& image, const std::string& fullPath, bool keepPixels) {
    Texture* texture = newWithImage(image, fullPath, keepPixels);
    if (texture != nullptr) texture->autorelease();
    return texture;
}

Texture* Texture::newWithImage(const Image& image, const std::string& fullPath, bool keepPixels) {
    std::unique_ptr<Bytes> pixels;
    // The texture owns its bytes, so the image may be destroyed after loading; without
    // `keepPixels`, getPixels gives nullptr.
    if (keepPixels) pixels = std::make_unique<Bytes>(image.getRgba());
    auto* texture = new (std::nothrow) Texture();
    if (texture == nullptr) return nullptr;
    if (!texture->init(image.getWidth(), image.getHeight(), fullPath, std::move(pixels))) {
        // Gives up the creation reference, since nobody else has seen this texture yet.
        texture->release();
        return nullptr;
    }
    return texture;
}

bool Texture::init(int pixelsWide, int pixelsHigh, std::string path, std::unique_ptr<Bytes> pixels) {
    if (pixelsWide < 0 || pixelsHigh < 0) return false;
    m_pixelsWide = pixelsWide;
    m_pixelsHigh = pixelsHigh;
    m_path = std::move(path);
    m_pixels = std::move(pixels);
    return true;
}

Size Texture::getContentSize() const {
    // Read without creating a Director, so that textures outliving it (teardown) stay usable.
    float factor = Director::hasInstance() ? Director::getInstance()->getContentScaleFactor() : 1.0f;
    if (factor <= 0) factor = 1;
    // A 200 x 100 pixel texture at factor 2 measures 100 x 50 points.
    return Size(static_cast<float>(m_pixelsWide) / factor, static_cast<float>(m_pixelsHigh) / factor);
}

size_t Texture::getMemoryBytes() const {
    // Widened before multiplying, so that large sizes do not overflow int; 256 x 128 gives 131072
    // bytes.
    return static_cast<size_t>(m_pixelsWide) * static_cast<size_t>(m_pixelsHigh) * 4u;
}

}  // namespace engine
