#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {

class Texture;

// Textures by full path. Loading is synchronous; asynchronous requests complete on the main
// thread at the start of the next frame, through the same interface a loader thread would use.
class TextureCache {
public:
    static TextureCache* getInstance();
    static void destroyInstance();

    // Cached by full path; nullptr (and a log line) when the image is missing or undecodable.
    Texture* addImage(const std::string& nameOrPath);
    // Never calls back inside the call: each request completes at the next frame's main-thread
    // step, in request order, with the texture or nullptr.
    void addImageAsync(const std::string& nameOrPath, std::function<void(Texture*)> callback = {});
    Texture* getTexture(const std::string& nameOrPath) const;  // nullptr when not loaded

    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& nameOrPath);
    void removeUnusedTextures();  // those only the cache holds
    void removeAllTextures();

    void setRetainPixels(bool retain) { m_retainPixels = retain; }
    bool isRetainPixels() const { return m_retainPixels; }
    size_t getTextureCount() const { return m_order.size(); }

    // One line per texture in load order, then the summary line.
    std::string getDescription() const;

private:
    TextureCache();
    ~TextureCache();
    std::string keyFor(const std::string& nameOrPath) const;
    void erase(const std::string& key);

    std::unordered_map<std::string, RefPtr<Texture>> m_textures;
    std::vector<std::string> m_order;  // full paths in load order
    bool m_retainPixels = false;
    // Pending asynchronous requests hold a weak copy: a request that outlives its cache is dropped.
    std::shared_ptr<TextureCache*> m_alive;
};

}  // namespace engine
