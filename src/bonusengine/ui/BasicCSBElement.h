#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/editor/Timeline.h"
#include "engine/scene/Node.h"

class IFrameEventProcessor;

// An editor scene with its timeline: plays named animations with a completion callback and hands
// the timeline's frame events to a chain of processors, the first that handles one ending it.
// A scene that cannot be built (no tree, no timeline, a node the element needs) is reported in one
// log line naming the file, and the element is not created.
class BasicCSBElement : public engine::Node {
public:
    static BasicCSBElement* create(const std::string& csbFile);

    using engine::Node::init;
    virtual bool init(const std::string& csbFile);
    virtual void onFrameEvent(engine::TimelineEvent* frame);

    // A null processor is ignored; the others are asked after those already present.
    void addFrameEventProcessor(std::shared_ptr<IFrameEventProcessor> processor);
    // False, with `onFinished` called at once, when the scene has no animation of that name; the
    // timeline then goes on as it was. Otherwise plays it, `onFinished` replacing the previous
    // completion and running on each last frame reached.
    bool playAnimationSafe(std::string animationName, std::function<void()> onFinished, bool loop);
    void pauseAnimation();
    static void enableCascadeOpacity(engine::Node* node, bool enabled, bool recursive);

    engine::Node* getCsbNode() const { return m_csbNode; }
    engine::Timeline* getTimeline() const { return m_timeline.get(); }
    const std::string& getCsbFile() const { return m_csbFile; }

protected:
    BasicCSBElement() = default;
    ~BasicCSBElement() override;

    // Builds an element of type T (default-constructible by this class) and runs its init with
    // `args`. A standard exception on the way goes to the crash-report log and gives null.
    template <class T, class... A>
    static T* createElement(A&&... args);
    // The content error `message` for this element's scene, in one log line; always false, for
    // `return contentError(...)` in an init.
    bool contentError(const std::string& message) const;

    engine::Node* m_csbNode = nullptr;  // child
    engine::RefPtr<engine::Timeline> m_timeline;

private:
    static void reportCreationFailure(const std::exception& failure);

    std::vector<std::shared_ptr<IFrameEventProcessor>> m_processors;
    std::string m_csbFile;
};

template <class T, class... A>
T* BasicCSBElement::createElement(A&&... args) {
    T* element = nullptr;
    try {
        element = new T();
        if (!element->init(std::forward<A>(args)...)) {
            element->release();
            return nullptr;
        }
    } catch (const std::exception& failure) {
        if (element != nullptr) element->release();
        reportCreationFailure(failure);
        return nullptr;
    }
    element->autorelease();
    return element;
}
