// A singleton written with the shared helper needs no line in any teardown: the one call that a
// host's shutdown and the test fixtures make destroys it, youngest first.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/SingletonRegistry.h"
#include "engine/base/Ref.h"

namespace {

std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

// A plain singleton; N tells the kinds apart.
template <int N>
class Plain : public Singleton<Plain<N>> {
public:
    int value = 0;

private:
    friend class Singleton<Plain<N>>;
    Plain() { journal().push_back("made " + std::to_string(N)); }
    ~Plain() { journal().push_back("gone " + std::to_string(N)); }
};

// Its constructor reaches another singleton, which is therefore made first.
class Reaching : public Singleton<Reaching> {
private:
    friend class Singleton<Reaching>;
    Reaching() { Plain<1>::getInstance(); }
    ~Reaching() { journal().push_back("gone reaching, plain 1 alive: " + std::to_string(Plain<1>::hasInstance())); }
};

// Saves its state when it is destroyed, whoever destroys it.
class Saving : public Singleton<Saving> {
public:
    static void destroyInstance() {
        if (hasInstance()) {
            journal().push_back("saved " + std::to_string(getInstance()->value));
        }
        Singleton<Saving>::destroyInstance();
    }
    int value = 0;

private:
    friend class Singleton<Saving>;
    Saving() = default;
};

// Counted by the engine: whoever still holds it keeps it after the teardown.
class Counted : public engine::Ref, public Singleton<Counted> {
private:
    friend class Singleton<Counted>;
    Counted() = default;
    ~Counted() override { journal().push_back("gone counted"); }
};

// Its destructor reaches a singleton that is already gone, which comes back.
class Late : public Singleton<Late> {
private:
    friend class Singleton<Late>;
    Late() = default;
    ~Late() { Plain<3>::getInstance(); }
};

class SingletonRegistryTest : public ::testing::Test {
protected:
    SingletonRegistryTest() {
        SingletonRegistry::destroyAll();
        journal().clear();
    }
    ~SingletonRegistryTest() override { SingletonRegistry::destroyAll(); }
};

TEST_F(SingletonRegistryTest, OneCallDestroysEverySingletonYoungestFirst) {
    Plain<2>::getInstance();
    Plain<1>::getInstance();
    Plain<3>::getInstance();
    Plain<2>::getInstance();  // a second use does not make it younger
    journal().clear();

    SingletonRegistry::destroyAll();

    EXPECT_EQ(journal(), (std::vector<std::string>{"gone 3", "gone 1", "gone 2"}));
    EXPECT_FALSE(Plain<1>::hasInstance());
    EXPECT_FALSE(Plain<2>::hasInstance());
    EXPECT_FALSE(Plain<3>::hasInstance());
    EXPECT_EQ(SingletonRegistry::getLiveCount(), 0u);
}

TEST_F(SingletonRegistryTest, ASingletonAConstructorReachesOutlivesTheOneThatReachedIt) {
    Reaching::getInstance();

    SingletonRegistry::destroyAll();

    EXPECT_EQ(journal(), (std::vector<std::string>{"made 1", "gone reaching, plain 1 alive: 1", "gone 1"}));
}

TEST_F(SingletonRegistryTest, DestroyingOneByHandTakesItOutOfTheTeardown) {
    Plain<1>::getInstance();
    Plain<2>::getInstance();
    Plain<1>::destroyInstance();
    Plain<1>::destroyInstance();  // nothing left to destroy: nothing happens
    journal().clear();

    SingletonRegistry::destroyAll();

    EXPECT_EQ(journal(), (std::vector<std::string>{"gone 2"}));
}

TEST_F(SingletonRegistryTest, DestroyWithoutAnInstanceIsHarmless) {
    Plain<1>::destroyInstance();
    Saving::destroyInstance();

    EXPECT_TRUE(journal().empty());
    EXPECT_FALSE(Plain<1>::hasInstance());
    EXPECT_EQ(SingletonRegistry::getLiveCount(), 0u);
}

TEST_F(SingletonRegistryTest, TheInstanceAfterATeardownIsAFreshOne) {
    Plain<1>::getInstance()->value = 7;

    SingletonRegistry::destroyAll();

    EXPECT_EQ(Plain<1>::getInstance()->value, 0);
    EXPECT_EQ(journal(), (std::vector<std::string>{"made 1", "gone 1", "made 1"}));
}

TEST_F(SingletonRegistryTest, TheTeardownRunsTheClassesOwnDestroy) {
    Saving::getInstance()->value = 42;

    SingletonRegistry::destroyAll();

    EXPECT_EQ(journal(), (std::vector<std::string>{"saved 42"}));
    EXPECT_FALSE(Saving::hasInstance());
}

TEST_F(SingletonRegistryTest, AnEngineCountedSingletonIsReleasedNotDeleted) {
    Counted* held = Counted::getInstance();
    held->retain();

    SingletonRegistry::destroyAll();

    EXPECT_FALSE(Counted::hasInstance());
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(held->getReferenceCount(), 1u);
    held->release();
    EXPECT_EQ(journal(), (std::vector<std::string>{"gone counted"}));
}

TEST_F(SingletonRegistryTest, ASingletonADestructorBringsBackGoesWithTheSameCall) {
    Late::getInstance();
    Plain<3>::getInstance();

    SingletonRegistry::destroyAll();

    EXPECT_FALSE(Plain<3>::hasInstance());
    EXPECT_EQ(SingletonRegistry::getLiveCount(), 0u);
    EXPECT_EQ(journal(), (std::vector<std::string>{"made 3", "gone 3", "made 3", "gone 3"}));
}

// A start-up state that lives in static members takes part through its reset function.
bool g_isStarted = false;
void resetStart() {
    SingletonRegistry::forget(&resetStart);
    g_isStarted = false;
}

TEST_F(SingletonRegistryTest, AStaticStartUpStateIsResetWithTheSingletons) {
    g_isStarted = true;
    SingletonRegistry::remember(&resetStart);
    SingletonRegistry::remember(&resetStart);  // a second start keeps one entry
    Plain<1>::getInstance();

    SingletonRegistry::destroyAll();

    EXPECT_FALSE(g_isStarted);
    EXPECT_EQ(SingletonRegistry::getLiveCount(), 0u);
}

}  // namespace
