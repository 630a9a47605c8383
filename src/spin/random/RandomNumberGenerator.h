#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

class IRandomDrawRecorder;

namespace random_detail {

// The MT19937 sequence, exactly as std::mt19937 produces it, kept where the draws can inline:
// a spin makes dozens of draws, and the standard engine and distributions behind a call cost
// more than the numbers themselves. Constant-initialised, so it is usable before any dynamic
// initialisation; an engine that was never seeded seeds itself from the device on first use.
class Mt19937 {
public:
    static constexpr size_t kStateSize = 624;

    constexpr Mt19937() = default;

    void seed(uint32_t value);
    bool isSeeded() const { return m_index != kUnseeded; }

    uint32_t next() {
        if (m_index >= kStateSize) {
            refill();
        }
        return m_output[m_index++];
    }
    // Outputs left before the next refill (none before the first seeding); that many may be
    // taken with nextUnchecked.
    size_t available() const { return m_index < kStateSize ? kStateSize - m_index : 0; }
    uint32_t nextUnchecked() { return m_output[m_index++]; }
    // The next `count` outputs at once (at most available()), read by the caller from the
    // returned block: the index is stored once instead of once per output.
    const uint32_t* takeUnchecked(size_t count) {
        const uint32_t* first = m_output + m_index;
        m_index += count;
        return first;
    }
    // The next `count` outputs (at most kStateSize) in order, exactly as `count` calls of next()
    // give them: in place when they come before the next refill, otherwise gathered across the
    // refill into `buffer` (room for `count`).
    const uint32_t* take(size_t count, uint32_t* buffer) {
        if (m_index < kStateSize && count <= kStateSize - m_index) {
            return takeUnchecked(count);
        }
        return takeAcrossRefill(count, buffer);
    }

    // On by default: where the processor has AVX2, refills on this thread regenerate eight words
    // at a time; off, four (the same words; tests compare the two).
    static void allowWideRefill(bool allowed);

private:
    static constexpr size_t kUnseeded = kStateSize + 1;

    // Regenerates the state block (seeding first when never seeded) and tempers the whole block
    // into the outputs at once, a loop the compiler can vectorise.
    void refill();
    const uint32_t* takeAcrossRefill(size_t count, uint32_t* buffer);

    uint32_t m_state[kStateSize] = {};
    uint32_t m_output[kStateSize] = {};
    size_t m_index = kUnseeded;
};

// The shared engine of RandomNumberGenerator and the installed recorder (null: none), one of
// each per thread, so that simulations on several threads each replay their own sequence.
extern thread_local constinit Mt19937 sharedEngine;
extern thread_local constinit IRandomDrawRecorder* drawRecorder;

void recordInteger(int min, int max, int value);
void recordNumber(double min, double max, double value);

// What std::uniform_int_distribution<int>(min, max) draws from a 32-bit engine in the standard
// library this project builds with: Lemire's multiply-and-reject for ranges below the engine's,
// the raw output for the full 32-bit range. One engine output, more only on a rejection.
inline int uniformInt(Mt19937& engine, int min, int max) {
    const uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    uint64_t offset;
    if (range < 0xffffffffu) {
        const uint32_t count = static_cast<uint32_t>(range + 1);
        uint64_t product = static_cast<uint64_t>(engine.next()) * count;
        uint32_t low = static_cast<uint32_t>(product);
        if (low < count) {
            const uint32_t threshold = static_cast<uint32_t>(-count) % count;
            while (low < threshold) {
                product = static_cast<uint64_t>(engine.next()) * count;
                low = static_cast<uint32_t>(product);
            }
        }
        offset = product >> 32;
    } else {
        offset = engine.next();
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(offset));
}

// What std::generate_canonical<double, 53> gives from a 32-bit engine: two outputs, the first
// the low part, summed in double and scaled by 2^-64; a sum that rounds up to 1 gives the
// largest double below 1.
double largestBelowOne();
inline double canonicalOf(uint32_t low, uint32_t high) {
    double sum = static_cast<double>(low);
    sum += static_cast<double>(high) * 4294967296.0;
    const double unit = sum / 18446744073709551616.0;
    return unit >= 1.0 ? largestBelowOne() : unit;
}
inline double canonical(Mt19937& engine) {
    const uint32_t low = engine.next();
    return canonicalOf(low, engine.next());
}
inline double canonicalUnchecked(Mt19937& engine) {
    const uint32_t low = engine.nextUnchecked();
    return canonicalOf(low, engine.nextUnchecked());
}

double largestBelow(double max, double min);

// The first two outputs of std::mt19937 seeded with `seed`, made from the part of its state
// they read: for a draw from a twister seeded for it alone.
std::pair<uint32_t, uint32_t> firstTwoOutputs(uint32_t seed);

// min + (max - min) x unit, kept below max.
inline double scaleUnit(double min, double max, double unit) {
    double value = min + (max - min) * unit;
    // Rounding can land exactly on max for unit values just below 1; callers index arrays
    // with the truncated result, so the open upper bound is kept without an extra draw.
    if (max > min && value >= max) {
        value = largestBelow(max, min);
    }
    return value;
}

}  // namespace random_detail

// The random source of the spin engine: one MT19937 seeded once, when the library loads, with a
// 32-bit value from "/dev/urandom". Every random decision of a spin draws from it, so a fixed
// seed (tests, the simulator's --seed) replays the same outcomes. The draws are the ones
// std::mt19937 with std::uniform_int_distribution and std::generate_canonical would give.
// Each thread has a sequence of its own (the load-time seed serves the first thread; another
// seeds itself from the device at its first draw), as have the seed source and the recorder.
class RandomNumberGenerator {
public:
    // Uniform over [min, max], both included; min <= max is the caller's check. The standard
    // distribution consumes an engine output even when min == max.
    static int getRandomInteger(int min, int max) {
        const int value = random_detail::uniformInt(random_detail::sharedEngine, min, max);
        if (random_detail::drawRecorder != nullptr) {
            random_detail::recordInteger(min, max, value);
        }
        return value;
    }
    // Uniform over [min, max) from 53 random bits.
    static double getRandomNumber(double min, double max) {
        const double value =
            random_detail::scaleUnit(min, max, random_detail::canonical(random_detail::sharedEngine));
        if (random_detail::drawRecorder != nullptr) {
            random_detail::recordNumber(min, max, value);
        }
        return value;
    }

    // For a run of draws whose number is known before it starts (a grid generation): whether at
    // least `outputs` engine outputs are left before the next refill and no recorder listens.
    // Then, for those outputs, the draws below give exactly what getRandomNumber and
    // getRandomInteger(value, value) give, without the per-draw refill and recorder checks.
    static bool canDrawUnchecked(size_t outputs) {
        return random_detail::drawRecorder == nullptr && random_detail::sharedEngine.available() >= outputs;
    }
    static double getRandomNumberUnchecked(double min, double max) {
        return random_detail::scaleUnit(min, max, random_detail::canonicalUnchecked(random_detail::sharedEngine));
    }
    // getRandomNumberUnchecked(0, max) for a positive max: 0 + (max - 0) x unit is max x unit
    // to the bit, as unit is never negative.
    static double getRandomNumberBelowUnchecked(double max) {
        double value = max * random_detail::canonicalUnchecked(random_detail::sharedEngine);
        if (value >= max) {
            value = random_detail::largestBelow(max, 0.0);
        }
        return value;
    }
    // A range of one value takes one output and draws nothing else (Lemire's rejection never
    // rejects for a count of 1).
    static void drawSingleValueUnchecked() { random_detail::sharedEngine.nextUnchecked(); }
    // The next `outputs` engine outputs as one block, for a caller that reads the draws above
    // from it itself (numberBelowFromOutputs for two outputs, skipping one for a single value).
    static const uint32_t* takeOutputsUnchecked(size_t outputs) {
        return random_detail::sharedEngine.takeUnchecked(outputs);
    }
    // Whether the draws of a run may be read from a block of outputs (takeOutputs): no recorder
    // listens, which would have to hear each draw.
    static bool canDrawFromBlock() { return random_detail::drawRecorder == nullptr; }
    // The next `outputs` engine outputs as one block (at most one state block's worth), also when
    // a refill falls among them: then they are gathered into `buffer`, which has room for them.
    static const uint32_t* takeOutputs(size_t outputs, uint32_t* buffer) {
        return random_detail::sharedEngine.take(outputs, buffer);
    }
    // getRandomNumberBelowUnchecked(max) made from the two outputs at `outputs`.
    static double numberBelowFromOutputs(double max, const uint32_t* outputs) {
        double value = max * random_detail::canonicalOf(outputs[0], outputs[1]);
        if (value >= max) {
            value = random_detail::largestBelow(max, 0.0);
        }
        return value;
    }

    // Restarts the sequence from a known seed.
    static void seed(uint32_t value);
    // Restarts the sequence from a fresh device seed, as at load.
    static void seedFromDevice();

    // One 32-bit seed for a generator that seeds itself from the system: a value from the
    // installed seed source, else the engine's device seed (the system's random device unless a
    // test or host set the engine's source). NumberUtils and any code that builds a generator of
    // its own take their seeds here, so a test harness's seed controls every generator of the
    // spin engine. An empty function restores the engine's device seed.
    static uint32_t getDeviceSeed();
    static void setDeviceSeedSource(std::function<uint32_t()> source);

    // Every draw of this generator and of NumberUtils goes to the recorder while one is set;
    // null removes it. The recorder is not owned.
    static void setDrawRecorder(IRandomDrawRecorder* recorder);
    static IRandomDrawRecorder* getDrawRecorder();
};

// Engine outputs read in place from the shared engine's state by a caller that draws most of a
// run itself: open(n) succeeds when no recorder listens and at least n outputs come before the
// next refill; take(k) reads the next k of them; close() hands the ones read back to the engine
// in one step, and must come before anything else draws (then open again for the rest).
class InPlaceOutputs {
public:
    bool open(size_t needed) {
        m_read = 0;
        m_first = RandomNumberGenerator::canDrawUnchecked(needed) ? RandomNumberGenerator::takeOutputsUnchecked(0)
                                                                  : nullptr;
        return m_first != nullptr;
    }
    bool isOpen() const { return m_first != nullptr; }
    const uint32_t* take(size_t count) {
        const uint32_t* at = m_first + m_read;
        m_read += count;
        return at;
    }
    // Returns the last `count` outputs taken, unread, to the ones still to come.
    void putBack(size_t count) { m_read -= count; }
    // For a loop that reads the outputs from a pointer of its own: the next one, and how far
    // the loop has read (a pointer at or after the cursor, within what open asked for).
    const uint32_t* cursor() const { return m_first + m_read; }
    void advanceTo(const uint32_t* next) { m_read = static_cast<size_t>(next - m_first); }
    void close() {
        if (m_first != nullptr) RandomNumberGenerator::takeOutputsUnchecked(m_read);
        m_first = nullptr;
    }

private:
    const uint32_t* m_first = nullptr;
    size_t m_read = 0;
};

// While it lives, draws go unrecorded, and when it ends the shared sequence is back where it was:
// for work that must draw (reading a definition whose values are drawn) without moving the
// outcomes of a seeded game or showing up in a draw record.
class RandomSequenceKeeper {
public:
    RandomSequenceKeeper()
        : m_engine(random_detail::sharedEngine), m_recorder(RandomNumberGenerator::getDrawRecorder()) {
        RandomNumberGenerator::setDrawRecorder(nullptr);
    }
    ~RandomSequenceKeeper() {
        random_detail::sharedEngine = m_engine;
        RandomNumberGenerator::setDrawRecorder(m_recorder);
    }
    RandomSequenceKeeper(const RandomSequenceKeeper&) = delete;
    RandomSequenceKeeper& operator=(const RandomSequenceKeeper&) = delete;

private:
    random_detail::Mt19937 m_engine;
    IRandomDrawRecorder* m_recorder;
};
