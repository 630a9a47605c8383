/*
 * Drives the Director's event dispatcher with custom, keyboard and touch listeners and checks
 * calling order, listener changes in the middle of a dispatch, stopped propagation, swallowed
 * touches and reference counts. Many of the tests have their callbacks append to a Log of strings,
 * so one comparison shows both who was called and in which order. Callbacks often capture locals
 * of the test by reference, and the dispatcher is reached through a shared Director, so each test
 * removes its listeners before it ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/RefPtr.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/testing/EngineTest.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// The members are public because the setup functions in the table below receive the fixture by
// reference and call add() and dispatcher() from outside the class.
class EventDispatcherTest : public engine::testing::EngineTest {
public:
    EventDispatcher* dispatcher() { return Director::getInstance()->getEventDispatcher(); }

    // A fixed-priority listener on "evt" that logs its name and then runs `then`.
    CustomEventListener* add(Log& log, const std::string& name, int priority,
                             std::function<void(CustomEvent*)> then = {}) {
        // The log is captured by reference and must outlive the listener. The name and the
        // follow-up are captured by value, since they are parameters that end when add() returns.
        auto* listener = CustomEventListener::create("evt", [&log, name, then](CustomEvent* event) {
            // Logged before the follow-up runs, so a listener that removes itself or starts a
            // nested dispatch has already left its entry.
            log.push_back(name);
            if (then) then(event);
        });
        dispatcher()->addEventListenerWithFixedPriority(listener, priority);
        return listener;
    }
};

// One row of the custom event table: who registers, how often the event is sent and what the log
// must then hold.
struct CustomCase {
    const char* name;
    // Registers listeners; the test then dispatches "evt" `dispatches` times.
    std::function<void(EventDispatcherTest&, Log&)> setup;
    // Two dispatches are used where the effect of the first one shows, or is confirmed, in the
    // second.
    int dispatches;
    Log expected;
};

}  // namespace

TEST_F(EventDispatcherTest, CustomEventTable) {
    // The expected log covers all dispatches of a row joined together. For the self-removing
    // listener, "self", "other" comes from the first dispatch and the last "other" from the
    // second.
    const CustomCase cases[] = {
        {"priorities ascending, registration order among equals",
         [](EventDispatcherTest& t, Log& log) {
             // Registered in an order that differs from the expected one, so the result can only
             // come from sorting: -5, then both 1s in the order they were added, then 2.
             t.add(log, "2", 2);
             t.add(log, "1a", 1);
             t.add(log, "-5", -5);
             t.add(log, "1b", 1);
         },
         1, {"-5", "1a", "1b", "2"}},
        {"addCustomEventListener uses fixed priority 1",
         [](EventDispatcherTest& t, Log& log) {
             t.add(log, "2", 2);
             t.dispatcher()->addCustomEventListener("evt", [&log](CustomEvent*) { log.push_back("custom"); });
             t.add(log, "-1", -1);
         },
         1, {"-1", "custom", "2"}},
        {"a listener removing itself is not called again",
         [](EventDispatcherTest& t, Log& log) {
             // The callback has to be built before add() can return the pointer it needs. It
             // therefore captures a shared holder, which is filled in as soon as add() returns and
             // before any dispatch.
             auto self = std::make_shared<CustomEventListener*>();
             *self = t.add(log, "self", 1, [&t, self](CustomEvent*) { t.dispatcher()->removeEventListener(*self); });
             t.add(log, "other", 2);
         },
         2, {"self", "other", "other"}},
        {"a listener removing a later one",
         [](EventDispatcherTest& t, Log& log) {
             auto later = std::make_shared<CustomEventListener*>();
             // The removal happens while "later" is still waiting for its turn in the same
             // dispatch, so it must not be called even once.
             t.add(log, "remover", 1, [&t, later](CustomEvent*) { t.dispatcher()->removeEventListener(*later); });
             *later = t.add(log, "later", 2);
         },
         2, {"remover", "remover"}},
        {"a listener added during a dispatch waits for the next dispatch",
         [](EventDispatcherTest& t, Log& log) {
             // Lets only the first call add a listener. Without the flag the second dispatch would
             // register another one.
             auto added = std::make_shared<bool>(false);
             t.add(log, "adder", 1, [&t, &log, added](CustomEvent*) {
                 if (!*added) {
                     *added = true;
                     t.add(log, "added", 2);
                 }
             });
         },
         2, {"adder", "adder", "added"}},
        {"a listener added during a dispatch is called by a nested dispatch",
         [](EventDispatcherTest& t, Log& log) {
             // The first call of "outer" adds a listener and dispatches again. The inner dispatch
             // runs "outer" at depth 2 and then "added". Back in the outer dispatch "added" is not
             // called, because it was registered after that dispatch began, so one dispatch logs
             // "outer", "outer", "added".
             auto depth = std::make_shared<int>(0);
             t.add(log, "outer", 1, [&t, &log, depth](CustomEvent*) {
                 if (++*depth == 1) {
                     t.add(log, "added", 2);
                     t.dispatcher()->dispatchCustomEvent("evt");
                 }
             });
         },
         1, {"outer", "outer", "added"}},
        {"removing every listener of the name during the dispatch",
         [](EventDispatcherTest& t, Log& log) {
             // "second" is still pending when the whole name is cleared, so it is skipped now, and
             // the second dispatch finds nobody to call.
             t.add(log, "first", 1, [&t](CustomEvent*) { t.dispatcher()->removeCustomEventListeners("evt"); });
             t.add(log, "second", 2);
         },
         2, {"first"}},
        {"stopPropagation stops the remaining listeners",
         [](EventDispatcherTest& t, Log& log) {
             t.add(log, "stopper", -1, [](CustomEvent* event) { event->stopPropagation(); });
             t.add(log, "after", 1);
         },
         1, {"stopper"}},
        {"a disabled listener is skipped",
         [](EventDispatcherTest& t, Log& log) {
             t.add(log, "off", 1)->setEnabled(false);
             t.add(log, "on", 2);
         },
         1, {"on"}},
    };
    for (const CustomCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new log, which the row's callbacks refer to.
        Log log;
        c.setup(*this, log);
        for (int i = 0; i < c.dispatches; ++i) {
            dispatcher()->dispatchCustomEvent("evt");
        }
        EXPECT_EQ(log, c.expected);
        // Must come before the log goes out of scope at the end of the iteration, or listeners of
        // this row would write to a dead log and also run in the next row.
        dispatcher()->removeCustomEventListeners("evt");
    }
}

TEST_F(EventDispatcherTest, OwnerDestroyedInsideItsCallback) {
    // A non-Ref owner that removes its listener when it dies, as every owner must.
    struct Owner {
        EventDispatcher* dispatcher;
        CustomEventListener* listener = nullptr;
        explicit Owner(EventDispatcher* d, Log& log) : dispatcher(d) {
            std::string label = "owner";  // captured by value: lives in the listener
            listener = d->addCustomEventListener("evt", [this, &log, label](CustomEvent*) {
                // Runs the destructor, which removes the very listener that is being called. After
                // this line the callback may use its captures but no member of Owner, and it
                // depends on the dispatcher keeping the listener alive until the call returns.
                delete this;
                log.push_back(label);  // reads the listener's own capture after the owner died
            });
        }
        // The listener holds a raw pointer to its owner. If it stayed registered, the next
        // dispatch would call into a destroyed object.
        ~Owner() { dispatcher->removeEventListener(listener); }
    };
    Log log;
    // No pointer is kept because the owner deletes itself in the first dispatch.
    new Owner(dispatcher(), log);
    dispatcher()->addCustomEventListener("evt", [&log](CustomEvent*) { log.push_back("next"); });
    dispatcher()->dispatchCustomEvent("evt");
    dispatcher()->dispatchCustomEvent("evt");
    // The first dispatch gives "owner" and "next", which shows that removing the running listener
    // does not cut the others short. The second gives only "next".
    EXPECT_EQ(log, (Log{"owner", "next", "next"}));
    dispatcher()->removeCustomEventListeners("evt");
}

TEST_F(EventDispatcherTest, UserDataPassesThroughUntouched) {
    std::vector<intptr_t> seen;
    std::string* pointerSeen = nullptr;
    dispatcher()->addCustomEventListener("int", [&](CustomEvent* event) {
        // User data is a bare pointer that may carry a number instead of an address. It is turned
        // back into an integer here and never dereferenced.
        seen.push_back(reinterpret_cast<intptr_t>(event->getUserData()));
    });
    dispatcher()->addCustomEventListener("ptr", [&](CustomEvent* event) {
        pointerSeen = static_cast<std::string*>(event->getUserData());
        EXPECT_EQ(event->getEventName(), "ptr");
        EXPECT_EQ(event->getType(), Event::Type::Custom);
    });
    dispatcher()->dispatchCustomEvent("int", reinterpret_cast<void*>(intptr_t{42}));
    dispatcher()->dispatchCustomEvent("int", nullptr);
    std::string payload = "payload";
    dispatcher()->dispatchCustomEvent("ptr", &payload);
    EXPECT_EQ(seen, (std::vector<intptr_t>{42, 0}));
    // Compares addresses, not text, so a copy of the payload would fail.
    EXPECT_EQ(pointerSeen, &payload);

    // dispatchEvent with a caller-made event reaches the same listeners.
    CustomEvent event("int", reinterpret_cast<void*>(intptr_t{7}));
    // This event lives on the stack of the test, so the caller owns it and it ends with the test.
    // The callback runs inside this call, which is why its result can be read on the next line.
    dispatcher()->dispatchEvent(&event);
    EXPECT_EQ(seen.back(), 7);
    dispatcher()->removeEventListenersForType(EventListener::Type::Custom);
}

TEST_F(EventDispatcherTest, RemovedListenerIsReleasedAndUnknownRemovalIgnored) {
    RefPtr<CustomEventListener> listener = CustomEventListener::create("evt", [](CustomEvent*) {});
    dispatcher()->addEventListenerWithFixedPriority(listener.get(), 3);
    EXPECT_TRUE(listener->isRegistered());
    EXPECT_EQ(listener->getFixedPriority(), 3);
    harness.step();  // pool drained: ours and the dispatcher's references remain
    EXPECT_EQ(listener->getReferenceCount(), 2u);
    dispatcher()->removeEventListener(listener.get());
    EXPECT_FALSE(listener->isRegistered());
    EXPECT_EQ(listener->getReferenceCount(), 1u);
    // Neither of these calls may change anything. A second release here would drop the one
    // reference the test still holds.
    dispatcher()->removeEventListener(listener.get());  // already removed
    dispatcher()->removeEventListener(nullptr);
    EXPECT_FALSE(dispatcher()->hasEventListener(EventListener::Type::Custom, "evt"));

    // Registered again after removal: fine.
    dispatcher()->addEventListenerWithFixedPriority(listener.get(), -1);
    // Removal leaves the listener reusable, even with a different priority from the first time.
    EXPECT_TRUE(dispatcher()->hasEventListener(EventListener::Type::Custom, "evt"));
    dispatcher()->removeEventListenersForType(EventListener::Type::Custom);
    EXPECT_EQ(dispatcher()->getListenerCount(), 0u);
}

TEST_F(EventDispatcherTest, RegistrationRulesAreContracts) {
    RefPtr<CustomEventListener> listener = CustomEventListener::create("evt", [](CustomEvent*) {});
    // try and catch are used in place of a throw macro because the message is checked too. FAIL()
    // is reached only if nothing was thrown.
    try {
        dispatcher()->addEventListenerWithFixedPriority(listener.get(), 0);
        FAIL() << "must throw";
    } catch (const ContractViolation& violation) {
        EXPECT_STREQ(violation.what(), "EventDispatcher: fixed priority 0 is reserved for scene-graph listeners");
    }
    // Succeeds only if the refused attempt above left the listener unregistered.
    dispatcher()->addEventListenerWithFixedPriority(listener.get(), 1);
    try {
        dispatcher()->addEventListenerWithFixedPriority(listener.get(), 2);
        FAIL() << "must throw";
    } catch (const ContractViolation& violation) {
        EXPECT_STREQ(violation.what(), "EventDispatcher: listener is already registered");
    }
    EXPECT_EQ(CustomEventListener::create("", [](CustomEvent*) {}), nullptr);
    dispatcher()->removeEventListener(listener.get());
}

TEST_F(EventDispatcherTest, KeyboardListenersStopAtPropagationStop) {
    Log log;
    auto* first = KeyboardListener::create();
    // This listener sets no press callback, so a key press passes it by and reaches the second
    // one.
    first->onKeyReleased = [&](KeyCode code, Event* event) {
        log.push_back("first " + std::to_string(static_cast<int>(code)));
        if (code == KeyCode::Back) event->stopPropagation();
    };
    auto* second = KeyboardListener::create();
    second->onKeyPressed = [&](KeyCode code, Event*) { log.push_back("second down " + std::to_string(static_cast<int>(code))); };
    second->onKeyReleased = [&](KeyCode code, Event*) { log.push_back("second " + std::to_string(static_cast<int>(code))); };
    dispatcher()->addEventListenerWithFixedPriority(first, -1);
    dispatcher()->addEventListenerWithFixedPriority(second, 1);
    // Three key events give four entries. The press of Back reaches only the second listener, its
    // release is stopped by the first, and the release of key 66 is not stopped and reaches both.
    dispatcher()->handleKey(KeyCode::Back, true);
    dispatcher()->handleKey(KeyCode::Back, false);
    dispatcher()->handleKey(static_cast<KeyCode>(66), false);
    EXPECT_EQ(log, (Log{"second down 6", "first 6", "first 66", "second 66"}));
    dispatcher()->removeEventListenersForType(EventListener::Type::Keyboard);
    dispatcher()->handleKey(KeyCode::Back, false);
    // The count stays at 4, so the release sent after the removal reached no one.
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(EventDispatcherTest, FixedPriorityTouchClaimsAndSwallows) {
    Log log;
    // Builds a touch listener whose answer in onTouchBegan is fixed by `claims`. The answer
    // decides whether it receives the rest of the touch.
    auto make = [&](const std::string& name, bool claims, bool swallows) {
        auto* listener = TouchListener::create();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [&log, name, claims](Touch* touch, Event*) {
            log.push_back(name + " began " + std::to_string(touch->getId()));
            return claims;
        };
        listener->onTouchMoved = [&log, name](Touch*, Event*) { log.push_back(name + " moved"); };
        listener->onTouchEnded = [&log, name](Touch* touch, Event*) {
            // The delta is measured from the previous position, not from the start: the touch went
            // 10, 15, 18, so it ends with 18 - 15 = 3 and not 8.
            log.push_back(name + " ended " + std::to_string(static_cast<int>(touch->getDelta().x)));
        };
        return listener;
    };
    // Four listeners in priority order. The first wants to swallow but does not claim, so the
    // touch goes on. The second claims without swallowing, the third claims and swallows, and the
    // fourth therefore never hears of touch 1.
    auto* declines = make("declines", false, true);
    auto* shares = make("shares", true, false);
    auto* swallows = make("swallows", true, true);
    auto* hidden = make("hidden", true, false);
    dispatcher()->addEventListenerWithFixedPriority(declines, -3);
    dispatcher()->addEventListenerWithFixedPriority(shares, -2);
    dispatcher()->addEventListenerWithFixedPriority(swallows, -1);
    dispatcher()->addEventListenerWithFixedPriority(hidden, 1);
    EXPECT_TRUE(dispatcher()->handleTouchBegan(1, Vec2(10, 10)));
    dispatcher()->handleTouchMoved(1, Vec2(15, 10));
    dispatcher()->handleTouchEnded(1, Vec2(18, 10));
    // Moves and the end go only to the two listeners that claimed the touch, in the same priority
    // order as the beginning.
    EXPECT_EQ(log, (Log{"declines began 1", "shares began 1", "swallows began 1", "shares moved", "swallows moved",
                        "shares ended 3", "swallows ended 3"}));
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);

    // Swallowing changed between touches takes effect at the next touch.
    log.clear();
    // The listener stays registered; only its flag changes while no touch is active.
    swallows->setSwallowTouches(false);
    dispatcher()->handleTouchBegan(2, Vec2());
    // No listener here sets a cancel callback, so the cancelled touch adds nothing to the log.
    dispatcher()->handleTouchCancelled(2, Vec2());
    EXPECT_EQ(log, (Log{"declines began 2", "shares began 2", "swallows began 2", "hidden began 2"}));
    dispatcher()->removeEventListenersForType(EventListener::Type::TouchOneByOne);
}
