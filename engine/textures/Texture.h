#pragma once

#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Image;

// A texture headless: its pixel size and, when asked for, its decoded RGBA pixels.
class Texture : public Ref {
public:
    // A texture that no file backs (render targets); path "".
    static Texture* createWithSize(int pixelsWide, int pixelsHigh);
    // From a decoded image; `keepPixels` keeps a copy of its RGBA bytes for a renderer.
    static Texture* createWithImage(const Image& image, const std::string& fullPath, bool keepPixels);

    const std::string& getPath() const { return m_path; }
    int getPixelsWide() const { return m_pixelsWide; }
    int getPixelsHigh() const { return m_pixelsHigh; }
    Size getContentSize() const;  // pixels ÷ the Director's content scale factor
    const Bytes* getPixels() const { return m_pixels.get(); }
    // Memory an RGBA copy of the texture takes, as a GPU would hold it.
    size_t getMemoryBytes() const;

protected:
    Texture() = default;
    ~Texture() override = default;
    bool init(int pixelsWide, int pixelsHigh, std::string path, std::unique_ptr<Bytes> pixels);

private:
    template <class U, class... A>
    friend U* createObject(A&&...);
    friend class TextureCache;

    // Not autoreleased: the caller owns the one reference (the cache's textures are "unused"
    // as soon as nothing else holds them, even in the frame that loaded them).
    static Texture* newWithImage(const Image& image, const std::string& fullPath, bool keepPixels);

    std::string m_path;
    int m_pixelsWide = 0;
    int m_pixelsHigh = 0;
    std::unique_ptr<Bytes> m_pixels;
};

}  // namespace engine
