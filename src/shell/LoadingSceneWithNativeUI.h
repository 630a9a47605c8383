#pragma once

#include <functional>

#include "engine/base/Types.h"
#include "shell/LoadingScene.h"

// The loading screen drawn by the app's Java part: on entering, the Java part is asked to show
// its loading screen over the GL view where the placeholder "nativePlaceHolder" is, every
// percentage goes to it, and leaving removes it. The engine-drawn display stays hidden. Used on
// the way back to the lobby; its load callback starts that work one tick after entering.
class LoadingSceneWithNativeUI : public LoadingScene {
public:

    // `levelImageNode` must not be null. Null when the screen file lacks a required node.
    static LoadingSceneWithNativeUI* create(engine::Node* levelImageNode, std::function<void()> loadCallback,
                                            std::function<void()> closeCallback);

    void onEnter() override;
    void onExit() override;
    // Sends the percentage, truncated to an integer.
    void setProgress(float percentage) override;

    void executeLoadCallback(float dt);
    // Asks the app to open the lobby (custom event without data).
    void openMainMenuScene();

    // The placeholder in screen pixels.
    float getNativeX() const { return m_nativeX; }
    float getNativeY() const { return m_nativeY; }
    const engine::Size& getNativeSize() const { return m_nativeSize; }

protected:
    explicit LoadingSceneWithNativeUI(std::function<void()> closeCallback);
    bool init(engine::Node* levelImageNode, std::function<void()> loadCallback);

private:
    std::function<void()> m_loadCallback;
    float m_nativeX = 0;
    float m_nativeY = 0;
    engine::Size m_nativeSize;
    engine::Size m_frameSize;  // the GL view's, in pixels
};
