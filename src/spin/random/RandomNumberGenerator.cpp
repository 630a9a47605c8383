/*
 * Implements the MT19937 engine behind the spin engine's shared random source, together with its
 * device seeding and draw recording. A refill rewrites all 624 state words in place and tempers
 * them into a separate output buffer, which is then consumed by index until it runs out. Engine,
 * recorder and device seed source exist once per thread, so setting one leaves other threads as
 * they were. The AVX2, SSE2 and plain refill paths must yield identical words, or a seeded
 * sequence would depend on the processor.
 */
#include "spin/random/RandomNumberGenerator.h"

#include <algorithm>
#include <cmath>
#include <random>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

#include "engine/base/Random.h"
#include "spin/random/RandomDrawRecorder.h"

namespace random_detail {

// Constant initialisation lets other files use both during their own static initialisation. The
// load-time seeding further down reaches only the thread that runs it; engines of other threads
// take a device seed at their first refill.
thread_local constinit Mt19937 sharedEngine;
thread_local constinit IRandomDrawRecorder* drawRecorder = nullptr;

// Each word derives from the one before, with products wrapping modulo 2^32 as the algorithm
// requires. Setting the index to the end discards outputs left from the old sequence, so the next
// draw refills first.
void Mt19937::seed(uint32_t value) {
    m_state[0] = value;
    for (size_t i = 1; i < kStateSize; ++i) {
        const uint32_t previous = m_state[i - 1];
        m_state[i] = 1812433253u * (previous ^ (previous >> 30)) + static_cast<uint32_t>(i);
    }
    m_index = kStateSize;
}

namespace {

// Parameters of MT19937: the distance to the shifted word, the masks that split a word into its
// top bit and its lower 31 bits, and the twist constant. Changing one changes every seeded
// sequence.
constexpr size_t kShift = 397;
constexpr uint32_t kUpper = 0x80000000u;
constexpr uint32_t kLower = 0x7fffffffu;
constexpr uint32_t kMatrix = 0x9908b0dfu;

// Joins the top bit of one word to the low 31 bits of the next, then halves the result and adds
// the twist if it was odd. For current 0x80000000, following 3 and shifted 0, y is 0x80000003 and
// the result is 0x40000001 ^ 0x9908b0df = 0xd908b0de.
inline uint32_t mix(uint32_t current, uint32_t following, uint32_t shifted) {
    const uint32_t y = (current & kUpper) | (following & kLower);
    return shifted ^ (y >> 1) ^ ((y & 1u) != 0 ? kMatrix : 0u);
}

// Works on a copy: the state must keep the untempered words, because the next refill computes from
// them.
inline uint32_t temper(uint32_t z) {
    z ^= z >> 11;
    z ^= (z << 7) & 0x9d2c5680u;
    z ^= (z << 15) & 0xefc60000u;
    z ^= z >> 18;
    return z;
}

#if defined(__SSE2__)
// Four neighbouring words of the state at once. Each reads its following word before it is
// rewritten and its shifted word 227 or 397 places away, so four at a time give the same words.
inline void mixFour(uint32_t* state, size_t k, size_t shifted) {
    const __m128i current = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state + k));
    const __m128i following = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state + k + 1));
    const __m128i far = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state + shifted));
    const __m128i y = _mm_or_si128(_mm_and_si128(current, _mm_set1_epi32(static_cast<int>(kUpper))),
                                   _mm_and_si128(following, _mm_set1_epi32(static_cast<int>(kLower))));
    // 0 - 1 gives all ones and 0 - 0 gives 0, so each lane becomes a mask that selects kMatrix
    // without a branch.
    const __m128i odd = _mm_sub_epi32(_mm_setzero_si128(), _mm_and_si128(y, _mm_set1_epi32(1)));
    const __m128i mixed = _mm_xor_si128(_mm_xor_si128(far, _mm_srli_epi32(y, 1)),
                                        _mm_and_si128(odd, _mm_set1_epi32(static_cast<int>(kMatrix))));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state + k), mixed);
}

// The steps of temper on four lanes; the two, and temperEight, must stay in step.
inline __m128i temperFour(__m128i z) {
    z = _mm_xor_si128(z, _mm_srli_epi32(z, 11));
    z = _mm_xor_si128(z, _mm_and_si128(_mm_slli_epi32(z, 7), _mm_set1_epi32(static_cast<int>(0x9d2c5680u))));
    z = _mm_xor_si128(z, _mm_and_si128(_mm_slli_epi32(z, 15), _mm_set1_epi32(static_cast<int>(0xefc60000u))));
    return _mm_xor_si128(z, _mm_srli_epi32(z, 18));
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#define SLOT_MT_WIDE_REFILL 1
// Eight neighbouring words at once, under the same rule as mixFour; compiled for AVX2 and run
// only where the processor has it.
[[gnu::target("avx2")]] inline void mixEight(uint32_t* state, size_t k, size_t shifted) {
    const __m256i current = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(state + k));
    const __m256i following = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(state + k + 1));
    const __m256i far = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(state + shifted));
    const __m256i y = _mm256_or_si256(_mm256_and_si256(current, _mm256_set1_epi32(static_cast<int>(kUpper))),
                                      _mm256_and_si256(following, _mm256_set1_epi32(static_cast<int>(kLower))));
    const __m256i odd = _mm256_sub_epi32(_mm256_setzero_si256(), _mm256_and_si256(y, _mm256_set1_epi32(1)));
    const __m256i mixed = _mm256_xor_si256(_mm256_xor_si256(far, _mm256_srli_epi32(y, 1)),
                                           _mm256_and_si256(odd, _mm256_set1_epi32(static_cast<int>(kMatrix))));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(state + k), mixed);
}

[[gnu::target("avx2")]] inline __m256i temperEight(__m256i z) {
    z = _mm256_xor_si256(z, _mm256_srli_epi32(z, 11));
    z = _mm256_xor_si256(z, _mm256_and_si256(_mm256_slli_epi32(z, 7), _mm256_set1_epi32(static_cast<int>(0x9d2c5680u))));
    z = _mm256_xor_si256(z, _mm256_and_si256(_mm256_slli_epi32(z, 15), _mm256_set1_epi32(static_cast<int>(0xefc60000u))));
    return _mm256_xor_si256(z, _mm256_srli_epi32(z, 18));
}

// 624 - 397 = 227. Words 0 to 226 take a shifted word still from the old state; from 227 on it is
// word k - 227, already rewritten in this pass.
constexpr size_t kFirstPart = Mt19937::kStateSize - kShift;  // words whose shifted word lies ahead

[[gnu::target("avx2")]] void regenerateWide(uint32_t* state, uint32_t* output) {
    constexpr size_t kStateSize = Mt19937::kStateSize;
    // Pins the split of the words: eights cover 0 to 223, single steps 224 to 226, eights again
    // 227 to 618, one mixFour 619 to 622, and 623 is done alone.
    static_assert((kStateSize - 1 - kFirstPart) % 8 == 4 && kStateSize % 8 == 0);
    constexpr size_t kFirstVectorEnd = kFirstPart - kFirstPart % 8;
    for (size_t k = 0; k < kFirstVectorEnd; k += 8) {
        mixEight(state, k, k + kShift);
    }
    // Another group of eight at 224 would read shifted words 621 to 628, past the end of the
    // state.
    for (size_t k = kFirstVectorEnd; k < kFirstPart; ++k) {
        state[k] = mix(state[k], state[k + 1], state[k + kShift]);
    }
    size_t k = kFirstPart;
    for (; k + 8 <= kStateSize - 1; k += 8) {
        mixEight(state, k, k - kFirstPart);
    }
    mixFour(state, k, k - kFirstPart);
    // Must come last: word 622 still needs the old word 623, while word 623 itself needs the new
    // words 0 and 396.
    state[kStateSize - 1] = mix(state[kStateSize - 1], state[0], state[kShift - 1]);
    for (size_t i = 0; i < kStateSize; i += 8) {
        const __m256i z = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(state + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(output + i), temperEight(z));
    }
}

// Asked at the first refill, which may come before this file's own static initialisation.
bool hasWideRefill() {
    // The comma expression initialises the processor data before querying it, which is needed when
    // this runs ahead of constructors; the static then keeps the answer.
    static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2") != 0);
    return has;
}

thread_local bool wideRefillAllowed = true;
#endif

}  // namespace

void Mt19937::refill() {
    // seed() moves the index to kStateSize, so a device seed is drawn here only for an engine that
    // was never seeded.
    if (m_index == kUnseeded) {
        seed(RandomNumberGenerator::getDeviceSeed());
    }
#if defined(SLOT_MT_WIDE_REFILL)
    if (wideRefillAllowed && hasWideRefill()) {
        regenerateWide(m_state, m_output);
        m_index = 0;
        return;
    }
#endif
    constexpr size_t kFirstPart = kStateSize - kShift;  // words whose shifted word lies ahead
#if defined(__SSE2__)
    // Fours fit without a remainder: the 396 words from 227 to 622 make 99 groups, leaving only
    // the last word for the single step below.
    static_assert((kStateSize - 1 - kFirstPart) % 4 == 0 && kStateSize % 4 == 0);
    constexpr size_t kFirstVectorEnd = kFirstPart - kFirstPart % 4;
    for (size_t k = 0; k < kFirstVectorEnd; k += 4) {
        mixFour(m_state, k, k + kShift);
    }
    for (size_t k = kFirstVectorEnd; k < kFirstPart; ++k) {
        m_state[k] = mix(m_state[k], m_state[k + 1], m_state[k + kShift]);
    }
    for (size_t k = kFirstPart; k < kStateSize - 1; k += 4) {
        mixFour(m_state, k, k - kFirstPart);
    }
#else
    for (size_t k = 0; k < kFirstPart; ++k) {
        m_state[k] = mix(m_state[k], m_state[k + 1], m_state[k + kShift]);
    }
    for (size_t k = kFirstPart; k < kStateSize - 1; ++k) {
        m_state[k] = mix(m_state[k], m_state[k + 1], m_state[k - kFirstPart]);
    }
#endif
    m_state[kStateSize - 1] = mix(m_state[kStateSize - 1], m_state[0], m_state[kShift - 1]);
#if defined(__SSE2__)
    for (size_t i = 0; i < kStateSize; i += 4) {
        const __m128i z = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_state + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(m_output + i), temperFour(z));
    }
#else
    for (size_t i = 0; i < kStateSize; ++i) {
        m_output[i] = temper(m_state[i]);
    }
#endif
    m_index = 0;
}

// Acts on the calling thread alone and changes which refill path runs, not the numbers drawn.
void Mt19937::allowWideRefill(bool allowed) {
#if defined(SLOT_MT_WIDE_REFILL)
    wideRefillAllowed = allowed;
#else
    (void)allowed;
#endif
}

// Serves a block that runs past the end of the output. With the index at 620 and a count of 10, it
// copies outputs 620 to 623, refills, copies 6 more and leaves the index at 6. The buffer must
// hold count words, and the part after the refill must fit in one output block.
const uint32_t* Mt19937::takeAcrossRefill(size_t count, uint32_t* buffer) {
    const size_t before = m_index < kStateSize ? kStateSize - m_index : 0;
    // The tail has to be saved before refill() overwrites the output buffer.
    std::copy(m_output + kStateSize - before, m_output + kStateSize, buffer);
    refill();
    std::copy(m_output, m_output + (count - before), buffer + before);
    m_index = count - before;
    return buffer;
}

// Uses drawRecorder without a null test, so callers must have found one installed; the same holds
// for recordNumber.
void recordInteger(int min, int max, int value) {
    drawRecorder->onRandomDraw({RandomDraw::Source::Shared, RandomDraw::Kind::Integer, static_cast<double>(min),
                                static_cast<double>(max), static_cast<double>(value)});
}

void recordNumber(double min, double max, double value) {
    drawRecorder->onRandomDraw({RandomDraw::Source::Shared, RandomDraw::Kind::Number, min, max, value});
}

// This is 1 - 2^-53, the closest double below 1.
double largestBelowOne() { return std::nextafter(1.0, 0.0); }

// Gives the values that seeding an engine and drawing twice would give, without touching an
// engine.
std::pair<uint32_t, uint32_t> firstTwoOutputs(uint32_t seed) {
    // Output k of a freshly seeded twister reads state words k, k + 1 and k + 397 only, so the
    // seeding recurrence stops at word 398 and nothing else of the state is made.
    // The words kept are taken outside the loop, so that the loop is the recurrence alone.
    const auto next = [](uint32_t word, uint32_t i) { return 1812433253u * (word ^ (word >> 30)) + i; };
    static_assert(kShift > 3, "the kept head words come before the far ones");
    const uint32_t head1 = next(seed, 1);
    const uint32_t head2 = next(head1, 2);
    uint32_t word = head2;
    // Unrolled: each step is a serial chain of five instructions, which the loop's count, test
    // and jump would otherwise lengthen by more than half.
    constexpr uint32_t kSteps = static_cast<uint32_t>(kShift) - 3;
    constexpr uint32_t kUnroll = 8;
    uint32_t i = 3;
    // kSteps is 394, so 49 rounds of eight make words 3 to 394 and the loop after it makes 395 and
    // 396; words 397 and 398 follow as far0 and far1.
    for (; i < 3 + kSteps - kSteps % kUnroll; i += kUnroll) {
        word = next(word, i);
        word = next(word, i + 1);
        word = next(word, i + 2);
        word = next(word, i + 3);
        word = next(word, i + 4);
        word = next(word, i + 5);
        word = next(word, i + 6);
        word = next(word, i + 7);
    }
    for (; i < kShift; ++i) {
        word = next(word, i);
    }
    const uint32_t far0 = next(word, static_cast<uint32_t>(kShift));
    const uint32_t far1 = next(far0, static_cast<uint32_t>(kShift + 1));
    return {temper(mix(seed, head1, far0)), temper(mix(head1, head2, far1))};
}

// Steps from max toward min, so the result lies below max only when min does; with both equal it
// returns max.
double largestBelow(double max, double min) { return std::nextafter(max, min); }

}  // namespace random_detail

namespace {

// Built on first use, because the load-time seeding below may already ask for it during static
// initialisation.
std::function<uint32_t()>& deviceSeedSource() {
    thread_local std::function<uint32_t()> source;
    return source;
}

// Draw the load-time seed during static initialisation rather than on first use, so the moment
// of seeding does not depend on which spin happens to draw first.
[[maybe_unused]] const bool seededAtLoad = (random_detail::sharedEngine.isSeeded()
                                                ? true
                                                : (random_detail::sharedEngine.seed(RandomNumberGenerator::getDeviceSeed()),
                                                   true));

}  // namespace

// Restarts the calling thread's sequence; outputs still waiting in the buffer are dropped.
void RandomNumberGenerator::seed(uint32_t value) { random_detail::sharedEngine.seed(value); }

void RandomNumberGenerator::seedFromDevice() { random_detail::sharedEngine.seed(getDeviceSeed()); }

uint32_t RandomNumberGenerator::getDeviceSeed() {
    if (const std::function<uint32_t()>& source = deviceSeedSource()) {
        return source();
    }
    // Otherwise the engine's device seed: the one seam a test or host sets for every generator.
    return engine::Random::deviceSeed();
}

// An empty function brings back the engine's device seed. An engine already seeded carries on with
// its sequence until it is seeded again.
void RandomNumberGenerator::setDeviceSeedSource(std::function<uint32_t()> source) {
    deviceSeedSource() = std::move(source);
}

// Only the pointer is kept, so the recorder must outlive its installation; it sees the draws of
// the calling thread alone, and null removes it.
void RandomNumberGenerator::setDrawRecorder(IRandomDrawRecorder* recorder) { random_detail::drawRecorder = recorder; }

IRandomDrawRecorder* RandomNumberGenerator::getDrawRecorder() { return random_detail::drawRecorder; }
