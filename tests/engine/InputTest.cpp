/*
 * Drives simulated touches, back key presses and custom events through the dispatcher and checks
 * which listeners hear them, and in what order. Most tests run a fresh scene, hang nodes and
 * listeners on it, send input through the harness and compare a log of names with the expected
 * one. Callbacks write to a log or vector held by reference in the test body, so the log shows
 * both who was asked and when. A touch must be claimed in its Began phase before a listener hears
 * its later phases, which is why many listeners return a fixed claim.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/render/RenderWalk.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// The helpers are public because the build functions in the order table reach them through an
// InputTest reference from outside the class.
class InputTest : public engine::testing::EngineTest {
public:
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // Gives back a plain pointer: once added, the node is kept alive by its parent, so it must not
    // be used after the parent lets it go unless the caller holds its own reference.
    Node* child(Node* parent, const std::string& name, int z = 0) {
        Node* node = Node::create();
        node->setName(name);
        parent->addChild(node, z);
        return node;
    }

    // A touch listener that logs every phase under `name`; Began claims when `claims`.
    TouchListener* listen(Log& log, const std::string& name, bool claims = false, bool swallows = false) {
        auto* listener = TouchListener::create();
        listener->setSwallowTouches(swallows);
        // The log is captured by reference and the name by value, so the log has to outlive any
        // dispatch to this listener. Began logs the bare name, while the later phases add a
        // suffix.
        listener->onTouchBegan = [&log, name, claims](Touch*, Event*) {
            log.push_back(name);
            return claims;
        };
        listener->onTouchMoved = [&log, name](Touch*, Event*) { log.push_back(name + " moved"); };
        listener->onTouchEnded = [&log, name](Touch*, Event*) { log.push_back(name + " ended"); };
        listener->onTouchCancelled = [&log, name](Touch*, Event*) { log.push_back(name + " cancelled"); };
        return listener;
    }
    // The name is read from the node once, here, so a node must be named before it is passed in.
    // Renaming it later does not change what is logged.
    TouchListener* listenOn(Node* node, Log& log, bool claims = false, bool swallows = false) {
        TouchListener* listener = listen(log, node->getName(), claims, swallows);
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }
};

// One row of the order table: build fills a running scene with listeners that never claim, and
// expected is the order in which they are asked about a single touch.
struct OrderCase {
    const char* name;
    std::function<void(InputTest&, Scene*, Log&)> build;
    Log expected;
};

}  // namespace

// Since no listener claims or swallows, one touch asks each eligible listener exactly once, and
// the log is the complete order.
TEST_F(InputTest, TouchOrderTable) {
    const OrderCase cases[] = {
        {"later sibling first",
         [](InputTest& t, Scene* s, Log& log) {
             t.listenOn(t.child(s, "A"), log);
             t.listenOn(t.child(s, "B"), log);
         },
         {"B", "A"}},
        {"higher z first, whatever the child order",
         [](InputTest& t, Scene* s, Log& log) {
             t.listenOn(t.child(s, "high", 5), log);
             t.listenOn(t.child(s, "low", 0), log);
             t.listenOn(t.child(s, "negative", -1), log);
         },
         {"high", "low", "negative"}},
        {"children with z >= 0 before their parent, z < 0 after it",
         [](InputTest& t, Scene* s, Log& log) {
             Node* parent = t.child(s, "parent");
             t.listenOn(t.child(parent, "below", -1), log);
             t.listenOn(t.child(parent, "above", 0), log);
             t.listenOn(parent, log);
         },
         {"above", "parent", "below"}},
        {"global z placed first",
         [](InputTest& t, Scene* s, Log& log) {
             // Global z outranks local z: "sunk" has local z 10 but global z -1, so it comes after
             // "plain", which keeps global z 0 and local z 0.
             Node* raised = t.child(s, "raised");
             raised->setGlobalZOrder(1);
             t.listenOn(raised, log);
             Node* sunk = t.child(s, "sunk", 10);
             sunk->setGlobalZOrder(-1);
             t.listenOn(sunk, log);
             t.listenOn(t.child(s, "plain"), log);
         },
         {"raised", "plain", "sunk"}},
        {"fixed -100 before the scene graph, fixed 1 after",
         [](InputTest& t, Scene* s, Log& log) {
             // Registered in the opposite order to the expected one, so registration order alone
             // could not produce a pass.
             t.dispatcher()->addEventListenerWithFixedPriority(t.listen(log, "fixed 1"), 1);
             t.listenOn(t.child(s, "node"), log);
             t.dispatcher()->addEventListenerWithFixedPriority(t.listen(log, "fixed -100"), -100);
         },
         {"fixed -100", "node", "fixed 1"}},
        {"nodes outside the running scene are ignored",
         [](InputTest& t, Scene* s, Log& log) {
             // Two ways of being outside: "orphan" has no parent at all, while "elsewhere" has a
             // parent scene that is not the running one.
             Node* orphan = Node::create();
             orphan->setName("orphan");
             t.listenOn(orphan, log);
             Scene* other = Scene::create();
             t.listenOn(t.child(other, "elsewhere"), log);
             t.listenOn(t.child(s, "inside"), log);
         },
         {"inside"}},
        {"a paused node's listener is skipped",
         [](InputTest& t, Scene* s, Log& log) {
             Node* paused = t.child(s, "paused");
             t.listenOn(paused, log);
             paused->pause();
             t.listenOn(t.child(s, "active"), log);
         },
         {"active"}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* scene = harness.runScene();
        Log log;
        c.build(*this, scene, log);
        EXPECT_FALSE(harness.touchDown(1, Vec2(10, 10))) << "nobody claims";
        EXPECT_EQ(log, c.expected);
        // The listeners refer to this round's log, so they go before it leaves scope. Those with a
        // fixed priority have no node whose removal could take them along to the next round's
        // scene.
        dispatcher()->removeEventListenersForType(EventListener::Type::TouchOneByOne);
    }
}

// A swallowing listener that claims a touch keeps it from the listeners after it, and the setting
// can be switched on a listener that is already registered.
TEST_F(InputTest, SwallowingStopsLaterListenersAndChangesAtTheNextTouch) {
    Scene* scene = harness.runScene();
    Log log;
    listenOn(child(scene, "under"), log, true);
    // Added after "under" with the same z, so it is asked first. "under" would claim as well, but
    // it is never asked about touch 1.
    TouchListener* top = listenOn(child(scene, "top"), log, true, true);
    EXPECT_TRUE(harness.touchDown(1, Vec2()));
    harness.touchUp(1, Vec2());
    EXPECT_EQ(log, (Log{"top", "top ended"}));

    log.clear();
    // Touch 2 now reaches both listeners, and as both claim it, both hear its move and its cancel,
    // top first.
    top->setSwallowTouches(false);
    harness.touchDown(2, Vec2());
    harness.touchMove(2, Vec2(5, 0));
    harness.touchCancel(2, Vec2(5, 0));
    EXPECT_EQ(log, (Log{"top", "under", "top moved", "under moved", "top cancelled", "under cancelled"}));
}

// The node names follow creation order, not claim order: "claims second" is the later sibling, so
// it is asked, and claims, before "claims first".
TEST_F(InputTest, MovedAndEndedGoOnlyToClaimersInClaimOrder) {
    Scene* scene = harness.runScene();
    Log log;
    listenOn(child(scene, "claims first"), log, true);
    listenOn(child(scene, "declines"), log, false);
    listenOn(child(scene, "claims second"), log, true);
    harness.touchDown(1, Vec2());
    harness.touchDown(2, Vec2());  // a second finger, claimed by the same two
    harness.touchMove(1, Vec2(1, 1));
    harness.touchUp(1, Vec2(1, 1));
    harness.touchUp(2, Vec2());
    harness.touchMove(1, Vec2(2, 2));  // ended: nobody hears it
    // Twelve entries: three listeners asked for each of two touches, then two claimers for the
    // move, two for the end of touch 1 and two for the end of touch 2. "declines" appears only in
    // the Began entries.
    EXPECT_EQ(log, (Log{"claims second", "declines", "claims first", "claims second", "declines", "claims first",
                        "claims second moved", "claims first moved", "claims second ended", "claims first ended",
                        "claims second ended", "claims first ended"}));
}

// Listeners may be removed while a touch is being dispatched. The remover sits on the later
// sibling, so it runs first and takes the victim out before the victim's turn.
TEST_F(InputTest, ListenerRemovedDuringBeganIsNotAskedAndGetsNoEnd) {
    Scene* scene = harness.runScene();
    Log log;
    Node* lower = child(scene, "lower");
    Node* upper = child(scene, "upper");
    TouchListener* victim = listenOn(lower, log, true);
    auto* remover = TouchListener::create();
    remover->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("remover");
        dispatcher()->removeEventListener(victim);
        return true;
    };
    remover->onTouchEnded = [&](Touch*, Event*) {
        log.push_back("remover ended");
        dispatcher()->removeEventListener(remover);  // removing itself inside its own callback
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(remover, upper);
    harness.touchDown(1, Vec2());
    harness.touchUp(1, Vec2());
    // Both listeners are gone by now, so a new touch adds nothing to the log.
    harness.touchDown(2, Vec2());
    EXPECT_EQ(log, (Log{"remover", "remover ended"}));
}

// Removal without an argument also cleans up, and this reaches down the tree: the listener on the
// child goes together with the one on the removed parent.
TEST_F(InputTest, NodeRemovedWithCleanupTakesItsListenersAlong) {
    Scene* scene = harness.runScene();
    Log log;
    Node* parent = child(scene, "parent");
    listenOn(child(parent, "kid"), log, true);
    listenOn(parent, log, true);
    EXPECT_EQ(dispatcher()->getListenerCount(), 2u);
    parent->removeFromParent();
    harness.step();
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
    EXPECT_FALSE(harness.touchDown(1, Vec2()));
    EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, ListenersFollowTheirNodeOutOfAndBackIntoTheScene) {
    Scene* scene = harness.runScene();
    Log log;
    // The reference keeps the node alive while it has no parent. With a plain pointer, adding it
    // back below could touch a destroyed node.
    RefPtr<Node> node = child(scene, "node");
    listenOn(node.get(), log, true);
    node->removeFromParent(false);  // kept: the listener is paused, not removed
    EXPECT_FALSE(harness.touchDown(1, Vec2()));
    scene->addChild(node.get());
    // The listener was not registered again, yet it answers once its node is back. The log holds a
    // single entry because the first touch found it paused.
    EXPECT_TRUE(harness.touchDown(2, Vec2()));
    EXPECT_EQ(log, (Log{"node"}));
}

TEST_F(InputTest, TapFindsTheNodeCentreInWorldSpace) {
    Scene* scene = harness.runScene();
    Node* box = child(scene, "box");
    box->setContentSize(Size(100, 50));
    // With position (300, 200) and size 100 by 50, the expected centre is 300 + 50 and 200 + 25,
    // so (350, 225). The position therefore marks the box's lower corner, not its middle.
    box->setPosition(Vec2(300, 200));
    std::vector<Vec2> seen;
    auto* listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch* touch, Event* event) {
        seen.push_back(touch->getLocation());
        EXPECT_EQ(event->getCurrentTarget(), box);
        return true;
    };
    listener->onTouchEnded = [&](Touch* touch, Event*) { seen.push_back(touch->getLocation()); };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, box);
    EXPECT_TRUE(harness.tap(box));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], Vec2(350, 225));
    EXPECT_EQ(seen[1], Vec2(350, 225));
    // A tap is a complete touch, down and up at the same point, so none may remain active
    // afterwards.
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
}

// A drag is spread over frames: four steps over (100, 0) give moves at x = 25, 50, 75 and 100, the
// first one frame after the start and the last four frames after it.
TEST_F(InputTest, DragMovesOneFrameApart) {
    Scene* scene = harness.runScene();
    Node* box = child(scene, "box");
    std::vector<std::pair<uint64_t, Vec2>> moves;
    auto* listener = TouchListener::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchMoved = [&](Touch* touch, Event*) {
        moves.emplace_back(Director::getInstance()->getFrameCount(), touch->getLocation());
    };
    Vec2 end;
    listener->onTouchEnded = [&](Touch* touch, Event*) { end = touch->getLocation(); };
    // A fixed priority ties the listener to no node, so it hears the drag without depending on the
    // box, and has to be removed by hand at the end while the locals it refers to still exist.
    dispatcher()->addEventListenerWithFixedPriority(listener, -1);
    uint64_t start = Director::getInstance()->getFrameCount();
    harness.drag(box, Vec2(100, 0), 4);
    ASSERT_EQ(moves.size(), 4u);
    for (size_t i = 0; i < moves.size(); ++i) {
        EXPECT_EQ(moves[i].first, start + i + 1);
        EXPECT_EQ(moves[i].second, Vec2(25.0f * static_cast<float>(i + 1), 0));
    }
    EXPECT_EQ(end, Vec2(100, 0));
    dispatcher()->removeEventListener(listener);
}

// Key events follow the scene graph order too: the popup is a child of the scene with z 10, so it
// is asked before the scene even though the scene's listener was registered first.
TEST_F(InputTest, UpperBackKeyListenerHidesTheKeyFromTheScene) {
    Scene* scene = harness.runScene();
    Node* popup = child(scene, "popup", 10);
    Log log;
    auto* sceneKeys = KeyboardListener::create();
    sceneKeys->onKeyReleased = [&](KeyCode, Event*) { log.push_back("scene"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(sceneKeys, scene);
    auto* popupKeys = KeyboardListener::create();
    popupKeys->onKeyReleased = [&](KeyCode code, Event* event) {
        log.push_back("popup");
        if (code == KeyCode::Back) event->stopPropagation();
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(popupKeys, popup);
    harness.pressBack();
    EXPECT_EQ(log, (Log{"popup"}));

    // The popup's listener leaves with its node, so the next press gets through to the scene and
    // adds exactly one entry.
    popup->removeFromParent();
    harness.pressBack();
    EXPECT_EQ(log, (Log{"popup", "scene"}));

    dispatcher()->removeEventListenersForType(EventListener::Type::Keyboard);
    harness.pressBack();
    EXPECT_EQ(log.size(), 2u);
}

// A custom event reaches a node's listener only if the node is in the running scene, while a
// listener without a node hears it regardless and sees a null current target.
TEST_F(InputTest, SceneGraphCustomListenerNeedsARunningNode) {
    Scene* scene = harness.runScene();
    Log log;
    auto* inside = CustomEventListener::create("ping", [&](CustomEvent* event) {
        log.push_back("inside");
        EXPECT_NE(event->getCurrentTarget(), nullptr);
    });
    dispatcher()->addEventListenerWithSceneGraphPriority(inside, child(scene, "node"));
    Node* orphan = Node::create();
    dispatcher()->addEventListenerWithSceneGraphPriority(
        CustomEventListener::create("ping", [&](CustomEvent*) { log.push_back("orphan"); }), orphan);
    dispatcher()->addCustomEventListener("ping", [&](CustomEvent* event) {
        log.push_back("fixed");
        EXPECT_EQ(event->getCurrentTarget(), nullptr);
    });
    // The log is compared right after this call, so the listeners must have run before it returns.
    dispatcher()->dispatchCustomEvent("ping");
    EXPECT_EQ(log, (Log{"inside", "fixed"}));
    dispatcher()->removeCustomEventListeners("ping");
}

// Compares the order of asking with the reverse of the draw order over a random tree of 61 nodes,
// which mixes nesting, local z and global z in ways the table does not.
TEST_F(InputTest, SceneGraphOrderIsTheReverseOfTheDrawOrder) {
    Scene* scene = harness.runScene();
    // The fixed seed, used with plain remainders instead of library distributions, builds the same
    // tree in every run, so a failure can be repeated.
    std::mt19937 random(12345);
    std::vector<Node*> nodes{scene};
    for (int i = 0; i < 60; ++i) {
        // The list starts with the scene alone, so node 0 becomes its child. Later nodes may hang
        // below any earlier one, which gives varied depths.
        Node* parent = nodes[random() % nodes.size()];
        Node* node = Node::create();
        node->setName(std::to_string(i));
        // The cast comes before the subtraction because the generator's values are unsigned: a
        // remainder of 0 must become -2, not a huge number. Local z thus ranges from -2 to 2.
        parent->addChild(node, static_cast<int>(random() % 5) - 2);
        if (random() % 6 == 0) {
            node->setGlobalZOrder(static_cast<float>(random() % 3) - 1);
        }
        nodes.push_back(node);
    }
    // Must come before the loop below, which copies each node's name into its listener.
    scene->setName("scene");
    Log asked;
    for (Node* node : nodes) {
        listenOn(node, asked);
    }
    harness.touchDown(1, Vec2());

    std::vector<Node*> drawn;
    collectDrawOrder(*scene, drawn);
    Log expected;
    // What is drawn last lies on top and is asked first, so the draw order is read backwards.
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        expected.push_back((*it)->getName());
    }
    EXPECT_EQ(asked, expected) << "events and rendering must agree on what is on top";
}

// A plain touch listener whose callback destroys the node it listens on, in each phase. The
// node has a child below it (asked after it) with a listener of its own, and a lower sibling
// claims every touch too.
TEST_F(InputTest, ListenerWhoseNodeIsDestroyedInsideItsOwnCallback) {
    enum class Phase { Began, Moved, Ended, Cancelled };
    // The expected log stops mentioning the doomed listener after the phase that destroys its
    // node, though it claimed the touch, while the lower one goes on to the end.
    struct Case {
        const char* name;
        Phase destroyedIn;
        Log expected;
    };
    const Case cases[] = {
        {"in Began", Phase::Began, {"doomed began", "lower", "lower moved", "lower ended"}},
        {"in Moved", Phase::Moved,
         {"doomed began", "kid", "lower", "doomed moved", "lower moved", "lower ended"}},
        {"in Ended", Phase::Ended,
         {"doomed began", "kid", "lower", "doomed moved", "lower moved", "doomed ended", "lower ended"}},
        {"in Cancelled", Phase::Cancelled,
         {"doomed began", "kid", "lower", "doomed moved", "lower moved", "doomed cancelled",
          "lower cancelled"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* scene = harness.runScene();
        Log log;
        listenOn(child(scene, "lower"), log, true);
        Node* doomed = child(scene, "doomed");
        // The negative z puts the kid after its parent in the asking order. When the parent dies
        // in Began, the kid's listener must be gone before its turn, so "kid" is missing from that
        // case's log.
        listenOn(child(doomed, "kid", -1), log, false);
        // Weak references watch the nodes without keeping them alive, so expiry shows that they
        // were really destroyed and not just detached.
        WeakRef<Node> doomedAlive(doomed);
        WeakRef<Node> kidAlive(doomed->getChildByName("kid"));
        harness.step();  // the pool lets go: the scene alone holds the nodes

        auto* listener = TouchListener::create();
        // Captures the node as a plain pointer on purpose: an owning reference held by the
        // callbacks would keep it alive and defeat the check below.
        auto phase = [&log, doomed, &doomedAlive, &c](Phase now, const std::string& label) {
            if (now == c.destroyedIn) {
                doomed->removeFromParent();
                EXPECT_TRUE(doomedAlive.expired()) << "destroyed inside the callback";
            }
            log.push_back(label);  // the listener's own capture, read after its node died
        };
        listener->onTouchBegan = [phase](Touch*, Event*) {
            phase(Phase::Began, "doomed began");
            return true;
        };
        listener->onTouchMoved = [phase](Touch*, Event*) { phase(Phase::Moved, "doomed moved"); };
        listener->onTouchEnded = [phase](Touch*, Event*) { phase(Phase::Ended, "doomed ended"); };
        listener->onTouchCancelled = [phase](Touch*, Event*) { phase(Phase::Cancelled, "doomed cancelled"); };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, doomed);

        EXPECT_TRUE(harness.touchDown(1, Vec2()));
        harness.touchMove(1, Vec2(5, 0));
        // A touch finishes by either an end or a cancel, so only the Cancelled case takes this
        // path.
        if (c.destroyedIn == Phase::Cancelled) {
            harness.touchCancel(1, Vec2(5, 0));
        } else {
            harness.touchUp(1, Vec2(5, 0));
        }
        EXPECT_EQ(log, c.expected);
        EXPECT_TRUE(doomedAlive.expired());
        EXPECT_TRUE(kidAlive.expired());
        // Holding in each round, this also requires that the previous round's lower listener went
        // away when its scene was replaced.
        EXPECT_EQ(dispatcher()->getListenerCount(), 1u) << "the lower listener alone";
        EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);

        log.clear();
        // A fresh tap shows that the dispatcher still works after the destruction and that nothing
        // of the doomed listener remains.
        harness.tapAt(Vec2());
        EXPECT_EQ(log, (Log{"lower", "lower ended"}));
    }
}
