#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

// A decoded PNG: 8-bit RGBA pixels, rows top to bottom, whatever the file's own
// colour type, bit depth or interlacing. A failed init leaves the image empty.
class Image : public Ref {
public:
    ENGINE_CREATE_FUNC(Image);
    Image() = default;

    bool initWithFile(const std::string& nameOrPath);  // resolved through the search paths
    bool initWithBytes(const Bytes& png);

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    const Bytes& getRgba() const { return m_rgba; }

    // False for "", a name that resolves to nothing, or content that does not decode completely.
    static bool isValid(const std::string& nameOrPath);

protected:
    bool init() { return true; }

private:
    void clear();

    int m_width = 0;
    int m_height = 0;
    Bytes m_rgba;
};

}  // namespace engine
