/*
 * Builds small WAV and Ogg Vorbis files in memory to check the durations SoundInfo reads from
 * headers, then plays fixture files through the static AudioEngine. The engine tests swap real
 * time for counted frames, at 60 to the second, so the exact frame in which a play ends can be
 * asserted. A recording backend logs what the engine passes down, while finish callbacks collect
 * what comes back up. Engine state is shared by the whole process, so tests that expect the first
 * id to be 0 depend on the reset between tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/SoundInfo.h"
#include "engine/services/FileUtils.h"
#include "engine/testing/EngineTest.h"
#include "engine/testing/RecordingAudioBackend.h"

using engine::AudioEngine;
using engine::Bytes;
using engine::SoundInfo;
using engine::testing::RecordingAudioBackend;
using State = engine::AudioEngine::AudioState;

namespace {

// The trailing slash lets a bare file name be appended directly, and one test passes the directory
// itself as if it were a file.
const std::string kDir = std::string(SLOT_TEST_FIXTURES_DIR) + "codecs/";

// Writes the low byte first whatever the byte order of the machine, as both RIFF and Ogg need:
// 0x1234 becomes 34 12.
void put16(Bytes& out, uint32_t v) { out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8)}); }
void put32(Bytes& out, uint32_t v) { put16(out, v & 0xffff); put16(out, v >> 16); }
void put64(Bytes& out, uint64_t v) { put32(out, uint32_t(v)); put32(out, uint32_t(v >> 32)); }
// Copies the characters without the terminating zero, because the chunk ids and magic words in
// these formats have a fixed length and no terminator.
void putText(Bytes& out, const char* s) { out.insert(out.end(), s, s + std::char_traits<char>::length(s)); }

// A RIFF/WAVE file from its chunks; each chunk is (id, body) and odd bodies get their pad byte.
Bytes wav(const std::vector<std::pair<const char*, Bytes>>& chunks) {
    // The body is built first because the RIFF size has to be written ahead of it. That size
    // counts "WAVE" and every chunk, but not the 8 bytes of "RIFF" and the size field itself.
    Bytes body;
    putText(body, "WAVE");
    for (const auto& [id, data] : chunks) {
        putText(body, id);
        // The size written here leaves out the pad byte: a 3-byte body declares 3 yet takes up 4,
        // so a reader must round up to find the next chunk.
        put32(body, static_cast<uint32_t>(data.size()));
        body.insert(body.end(), data.begin(), data.end());
        if (data.size() % 2 == 1) {
            body.push_back(0);
        }
    }
    Bytes out;
    putText(out, "RIFF");
    put32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Gives the 16-byte PCM format body. The byte rate is a separate argument, not worked out from the
// sample rate, so that a test can set it to 0. The block size of 2 and the 16 bits per sample are
// fixed, which fits mono sound.
Bytes fmtChunk(uint32_t sampleRate, uint16_t channels, uint32_t byteRate) {
    Bytes fmt;
    put16(fmt, 1);
    put16(fmt, channels);
    put32(fmt, sampleRate);
    put32(fmt, byteRate);
    put16(fmt, 2);
    put16(fmt, 16);
    return fmt;
}

// A data chunk header that declares `declared` bytes followed by `actual` bytes of silence.
Bytes wavWithDeclaredData(uint32_t byteRate, uint32_t declared, size_t actual) {
    // With 2 bytes per mono sample, the sample rate is half the byte rate. The data chunk is
    // appended after wav() has fixed the RIFF size, so that outer size does not cover it; the
    // cases using this helper expect the data chunk to be found all the same.
    Bytes out = wav({{"fmt ", fmtChunk(byteRate / 2, 1, byteRate)}});
    putText(out, "data");
    put32(out, declared);
    out.insert(out.end(), actual, 0);
    return out;
}

// The Ogg checksum: polynomial 0x04c11db7, highest bit first, starting from 0 with no final
// inversion. It differs from the common zlib CRC-32, so that one can't be used in its place. The
// page's own CRC field must hold zeros while this runs.
uint32_t oggCrc(const Bytes& page) {
    uint32_t crc = 0;
    for (unsigned char byte : page) {
        crc ^= uint32_t(byte) << 24;
        for (int k = 0; k < 8; ++k) {
            // The bit about to be shifted out decides whether the polynomial is mixed in, so it
            // has to be tested before the shift.
            crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04c11db7u : crc << 1;
        }
    }
    return crc;
}

// Makes one page holding one whole packet. The granule is the sample position reached at the end
// of the page, and the serial tells which stream it belongs to. The segment count is a single
// byte, so the body may be at most 65024 bytes (254 segments of 255 and one of 254).
Bytes oggPage(uint64_t granule, uint32_t serial, uint32_t sequence, const Bytes& body, bool damageCrc = false) {
    Bytes page;
    putText(page, "OggS");
    // The version byte is 0, and flag 2 marks the first page of a stream, which is taken to be the
    // one with sequence 0.
    page.insert(page.end(), {0, uint8_t(sequence == 0 ? 2 : 0)});
    put64(page, granule);
    put32(page, serial);
    put32(page, sequence);
    put32(page, 0);  // CRC, filled below
    Bytes lacing;
    size_t rest = body.size();
    // A packet's length is stored as a run of 255s closed by a smaller value. A body of 100 bytes
    // gives 100, and one of 255 gives 255, 0; without that closing 0 the packet would count as
    // continuing on the next page.
    for (; rest >= 255; rest -= 255) {
        lacing.push_back(255);
    }
    lacing.push_back(uint8_t(rest));
    page.push_back(uint8_t(lacing.size()));
    page.insert(page.end(), lacing.begin(), lacing.end());
    page.insert(page.end(), body.begin(), body.end());
    // Flipping a single bit of the result is enough to make the stored checksum disagree with the
    // page.
    uint32_t crc = oggCrc(page) ^ (damageCrc ? 1u : 0u);
    for (int i = 0; i < 4; ++i) {
        // The CRC field starts at byte 22: 4 for the magic, 2 for version and flags, 8 for the
        // granule, 4 for the serial and 4 for the sequence. It is stored low byte first.
        page[22 + i] = uint8_t(crc >> (8 * i));
    }
    return page;
}

// The first Vorbis packet, 30 bytes long: type 1 and the magic, version, channels, sample rate,
// three bit rates (only the nominal one set), the two block sizes packed in one byte, and the
// framing bit.
Bytes vorbisIdentification(uint32_t sampleRate, uint8_t channels) {
    Bytes id {1};
    putText(id, "vorbis");
    put32(id, 0);
    id.push_back(channels);
    put32(id, sampleRate);
    put32(id, 0);
    put32(id, 128000);
    put32(id, 0);
    id.insert(id.end(), {0xb8, 1});
    return id;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

}  // namespace

// A WAV lasts its data bytes divided by the byte rate (8000 / 16000 = 0.5), and an Ogg Vorbis file
// its last usable granule divided by the sample rate (66150 / 44100 = 1.5). Input that can't be
// measured is reported as Unknown with a duration of 1 second, never as 0 or an error.
TEST(SoundInfo, DurationsFromHeaders) {
    const Bytes id = oggPage(0, 7, 0, vorbisIdentification(44100, 2));
    const Bytes audio(100, 0x4f);  // 'O' bytes must not confuse the backward page search
    // A valid Ogg stream with another codec inside: the page parses, but the packet lacks the
    // Vorbis magic, so the granule must not be read as Vorbis samples.
    Bytes opus {};
    putText(opus, "OpusHead");
    opus.insert(opus.end(), 11, 1);
    // A data size of 0xffffffff means "not known", so the 500 bytes present count: 500 / 1000 =
    // 0.5. For Ogg, a last page that can't be used sends the search back to an earlier one. A bad
    // CRC falls back to 22050 / 44100 = 0.5, a granule of all ones (no packet ends there) to 44100
    // / 44100 = 1.0, and a page with serial 9 is passed over for the one with serial 7, 88200 /
    // 44100 = 2.0.
    const struct {
        const char* what;
        Bytes data;
        SoundInfo::Format format;
        double duration;
    } cases[] = {
        {"wav", wav({{"fmt ", fmtChunk(8000, 1, 16000)}, {"data", Bytes(8000)}}), SoundInfo::Format::Wav, 0.5},
        {"wav with an odd chunk before the format",
         wav({{"LIST", Bytes(3, 'x')}, {"fmt ", fmtChunk(8000, 1, 16000)}, {"data", Bytes(4000)}}),
         SoundInfo::Format::Wav, 0.25},
        {"wav header only: the declared size counts", wavWithDeclaredData(1000, 2500, 0), SoundInfo::Format::Wav, 2.5},
        {"wav size left open by a streaming writer", wavWithDeclaredData(1000, 0xffffffffu, 500),
         SoundInfo::Format::Wav, 0.5},
        {"wav without data chunk", wav({{"fmt ", fmtChunk(8000, 1, 16000)}}), SoundInfo::Format::Unknown, 1.0},
        {"wav with byte rate 0", wav({{"fmt ", fmtChunk(8000, 1, 0)}, {"data", Bytes(10)}}),
         SoundInfo::Format::Unknown, 1.0},
        {"ogg vorbis", concat({id, oggPage(22050, 7, 1, audio), oggPage(66150, 7, 2, audio)}),
         SoundInfo::Format::OggVorbis, 1.5},
        {"ogg whose last page is damaged",
         concat({id, oggPage(22050, 7, 1, audio), oggPage(66150, 7, 2, audio, true)}), SoundInfo::Format::OggVorbis,
         0.5},
        {"ogg whose last page ends no packet",
         concat({id, oggPage(44100, 7, 1, audio), oggPage(~uint64_t(0), 7, 2, audio)}),
         SoundInfo::Format::OggVorbis, 1.0},
        {"ogg with another stream's page last",
         concat({id, oggPage(88200, 7, 1, audio), oggPage(441000, 9, 0, audio)}), SoundInfo::Format::OggVorbis, 2.0},
        {"ogg that is not vorbis", concat({oggPage(0, 7, 0, opus), oggPage(48000, 7, 1, audio)}),
         SoundInfo::Format::Unknown, 1.0},
        {"ogg with sample rate 0", concat({oggPage(0, 7, 0, vorbisIdentification(0, 2)), oggPage(480, 7, 1, audio)}),
         SoundInfo::Format::Unknown, 1.0},
        {"truncated ogg", Bytes(id.begin(), id.begin() + 20), SoundInfo::Format::Unknown, 1.0},
        {"empty", {}, SoundInfo::Format::Unknown, 1.0},
        {"text", Bytes {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, SoundInfo::Format::Unknown, 1.0},
    };
    for (const auto& c : cases) {
        const SoundInfo info = SoundInfo::fromBytes(c.data);
        EXPECT_EQ(info.getFormat(), c.format) << c.what;
        EXPECT_DOUBLE_EQ(info.getDuration(), c.duration) << c.what;
    }
}

TEST(SoundInfo, FixtureFilesReadFromDisk) {
    const SoundInfo wavInfo = SoundInfo::fromFile(kDir + "half.wav");
    EXPECT_EQ(wavInfo.getFormat(), SoundInfo::Format::Wav);
    EXPECT_DOUBLE_EQ(wavInfo.getDuration(), 0.5);
    EXPECT_EQ(wavInfo.getSampleRate(), 22050);
    EXPECT_EQ(wavInfo.getChannels(), 1);

    const SoundInfo oggInfo = SoundInfo::fromFile(kDir + "two.ogg");
    EXPECT_EQ(oggInfo.getFormat(), SoundInfo::Format::OggVorbis);
    EXPECT_DOUBLE_EQ(oggInfo.getDuration(), 2.0);
    EXPECT_EQ(oggInfo.getSampleRate(), 44100);
    EXPECT_EQ(oggInfo.getChannels(), 2);

    // An MP3 header is not measured, and a path that can't be read as a file gets the same 1
    // second, so each caller still receives a usable length.
    EXPECT_DOUBLE_EQ(SoundInfo::fromFile(kDir + "noise.mp3").getDuration(), 1.0);
    EXPECT_DOUBLE_EQ(SoundInfo::fromFile(kDir + "absent.wav").getDuration(), 1.0);
    EXPECT_DOUBLE_EQ(SoundInfo::fromFile(kDir).getDuration(), 1.0);  // a directory
}

namespace {

// Plays advance in the frame loop (step 6), as in the game; the harness installs the
// recording backend and resets the engine afterwards.
class AudioEngineTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        // This search path lets tests play "half.wav" by its bare name, while the backend is
        // handed the full path under kDir.
        engine::FileUtils::getInstance()->setSearchPaths({"codecs/"});
        // Borrowed, not owned: the pointer is dead as soon as the engine drops this backend, so
        // tests that call end() or setBackend() set it to null.
        recording = &harness.audio();
    }

    void frames(int count) { harness.step(count); }

    // Records (id, file) of every finish callback it is attached to.
    void watch(int audioId) {
        // The callback belongs to one play, so this is called after play2d with the id it
        // returned. It captures the fixture, which has to outlive the play.
        AudioEngine::setFinishCallback(audioId, [this](int id, const std::string& file) {
            finished.emplace_back(id, file);
        });
    }

    RecordingAudioBackend* recording = nullptr;
    std::vector<std::pair<int, std::string>> finished;
};

using Finished = std::vector<std::pair<int, std::string>>;

}  // namespace

// Resolving the name comes before anything else, so a failure costs no id and the backend hears
// nothing. Joined to the search path, the ".." name would lead back to an existing file, yet it
// must be turned down too.
TEST_F(AudioEngineTest, NamesThatDoNotResolvePlayNothing) {
    for (const char* name : {"missing.wav", "", "../codecs/half.wav", "/no/such/file.wav"}) {
        EXPECT_EQ(AudioEngine::play2d(name), AudioEngine::kInvalidAudioId) << name;
    }
    EXPECT_TRUE(recording->calls().empty());
    frames(120);
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(AudioEngine::play2d("half.wav"), 0);  // nothing was spent on the failures
}

// Unlike a name that doesn't resolve, a refusal by the backend happens after the id was handed
// out, so that id is lost and the next play gets 3.
TEST_F(AudioEngineTest, IdsCountUpAndAreNeverReused) {
    recording->refuse("noise.mp3");
    EXPECT_EQ(AudioEngine::play2d("half.wav"), 0);
    EXPECT_EQ(AudioEngine::play2d("two.ogg"), 1);
    AudioEngine::stop(0);
    // The backend has seen id 2 before it refused, so 2 is spent.
    EXPECT_EQ(AudioEngine::play2d("noise.mp3"), AudioEngine::kInvalidAudioId);
    EXPECT_EQ(recording->ops(), (std::vector<std::string> {"open", "open", "stop", "open"}));
    EXPECT_EQ(AudioEngine::getState(2), State::Error);
    EXPECT_EQ(AudioEngine::play2d("half.wav"), 3);
    // Long enough for the 120 frames of two.ogg and the 30 of half.wav to run out, which shows
    // that ended plays don't free their ids either.
    frames(200);
    EXPECT_EQ(AudioEngine::play2d("half.wav"), 4);
}

// The end frame is the duration times 60: 0.5 s gives 30, 2.0 s gives 120, and the MP3 gets 60
// from the 1 second fallback.
TEST_F(AudioEngineTest, NonLoopingPlayEndsInTheFrameThatReachesItsHeaderDuration) {
    const struct {
        const char* file;
        double duration;
        int endFrame;
    } cases[] = {{"half.wav", 0.5, 30}, {"two.ogg", 2.0, 120}, {"noise.mp3", 1.0, 60}};
    for (const auto& c : cases) {
        finished.clear();
        const int id = AudioEngine::play2d(c.file);
        ASSERT_NE(id, AudioEngine::kInvalidAudioId) << c.file;
        watch(id);
        EXPECT_DOUBLE_EQ(AudioEngine::getDuration(id), c.duration) << c.file;
        EXPECT_EQ(AudioEngine::getState(id), State::Playing) << c.file;
        EXPECT_DOUBLE_EQ(AudioEngine::getCurrentTime(id), 0.0) << c.file;

        // Stops one frame short, so the single step below proves that the play ends in exactly
        // that frame, neither earlier nor later.
        frames(c.endFrame - 1);
        EXPECT_TRUE(finished.empty()) << c.file;
        EXPECT_EQ(AudioEngine::getState(id), State::Playing) << c.file;
        EXPECT_NEAR(AudioEngine::getCurrentTime(id), (c.endFrame - 1) / 60.0, 1e-5) << c.file;

        frames(1);
        EXPECT_EQ(finished, (Finished {{id, c.file}})) << c.file;
        EXPECT_EQ(AudioEngine::getState(id), State::Error) << c.file;
        EXPECT_DOUBLE_EQ(AudioEngine::getDuration(id), -1.0) << c.file;  // forgotten once ended

        // Runs well past the end again to show that the callback is not repeated.
        frames(c.endFrame * 2);
        EXPECT_EQ(finished.size(), 1u) << c.file;
    }
}

TEST_F(AudioEngineTest, LoopingPlayNeverEndsAndWrapsItsTime) {
    const int id = AudioEngine::play2d("half.wav", true);
    watch(id);
    EXPECT_TRUE(AudioEngine::isLoop(id));
    // 45 frames are 0.75 s, which is one full pass of 0.5 s and 0.25 s into the second.
    frames(45);
    EXPECT_NEAR(AudioEngine::getCurrentTime(id), 0.25, 1e-5);
    frames(600);
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(AudioEngine::getState(id), State::Playing);
    // The wrapped time stays in a half-open range: it may be 0 but never equals the duration.
    EXPECT_GE(AudioEngine::getCurrentTime(id), 0.0);
    EXPECT_LT(AudioEngine::getCurrentTime(id), 0.5);

    // Turned off mid-pass, the play ends when the current pass does (645 frames in: 15 to go).
    AudioEngine::setLoop(id, false);
    frames(14);
    EXPECT_TRUE(finished.empty());
    frames(1);
    EXPECT_EQ(finished, (Finished {{id, "half.wav"}}));
}

TEST_F(AudioEngineTest, PauseHoldsTimeAndResumeContinues) {
    const int a = AudioEngine::play2d("half.wav");
    const int b = AudioEngine::play2d("half.wav");
    watch(a);
    watch(b);
    frames(10);
    AudioEngine::pause(a);
    EXPECT_EQ(AudioEngine::getState(a), State::Paused);
    // b needs only 20 more frames and ends in this stretch, while a keeps the 20 frames it had
    // left at the pause.
    frames(100);
    EXPECT_NEAR(AudioEngine::getCurrentTime(a), 10 / 60.0, 1e-5);
    EXPECT_EQ(finished, (Finished {{b, "half.wav"}}));  // b ran on alone

    AudioEngine::resume(a);
    EXPECT_EQ(AudioEngine::getState(a), State::Playing);
    // 10 frames were played before the pause, so 19 more make 29 and the next one ends it.
    frames(19);
    EXPECT_EQ(finished.size(), 1u);
    frames(1);
    EXPECT_EQ(finished.back(), std::make_pair(a, std::string("half.wav")));

    // pauseAll / resumeAll act on every play.
    const int c = AudioEngine::play2d("half.wav");
    const int d = AudioEngine::play2d("two.ogg");
    frames(5);
    AudioEngine::pauseAll();
    EXPECT_EQ(AudioEngine::getState(c), State::Paused);
    EXPECT_EQ(AudioEngine::getState(d), State::Paused);
    // c had 25 frames left, so it would be gone by now if pauseAll had missed it.
    frames(50);
    AudioEngine::resumeAll();
    EXPECT_EQ(AudioEngine::getState(c), State::Playing);
    EXPECT_NEAR(AudioEngine::getCurrentTime(d), 5 / 60.0, 1e-5);
}

TEST_F(AudioEngineTest, StopEndsAPlayWithoutItsCallback) {
    const int id = AudioEngine::play2d("half.wav");
    watch(id);
    frames(10);
    AudioEngine::stop(id);
    EXPECT_EQ(AudioEngine::getState(id), State::Error);
    AudioEngine::stop(id);  // already gone: no second backend call
    // Far more than the 20 frames that were left, so a callback that was merely delayed would show
    // up here.
    frames(100);
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(recording->ops(), (std::vector<std::string> {"open", "stop"}));

    const int loop = AudioEngine::play2d("half.wav", true);
    const int once = AudioEngine::play2d("two.ogg");
    watch(loop);
    watch(once);
    AudioEngine::stopAll();
    frames(200);
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(AudioEngine::getState(loop), State::Error);
    EXPECT_EQ(AudioEngine::getState(once), State::Error);
}

TEST_F(AudioEngineTest, CallbackMayStartANewPlayThatBeginsNextFrame) {
    const int first = AudioEngine::play2d("half.wav");
    int second = AudioEngine::kInvalidAudioId;
    // The callback receives the name as it was given to play2d, not the resolved path, so it can
    // be passed straight back to start the sound again.
    AudioEngine::setFinishCallback(first, [&](int id, const std::string& file) {
        finished.emplace_back(id, file);
        second = AudioEngine::play2d(file);
        watch(second);
    });
    frames(30);
    EXPECT_EQ(finished, (Finished {{first, "half.wav"}}));
    EXPECT_EQ(second, first + 1);
    EXPECT_DOUBLE_EQ(AudioEngine::getCurrentTime(second), 0.0);  // not advanced by the frame that started it
    // The new play gets its full 30 frames, counted from the frame after the one that started it.
    frames(29);
    EXPECT_EQ(finished.size(), 1u);
    frames(1);
    EXPECT_EQ(finished, (Finished {{first, "half.wav"}, {second, "half.wav"}}));
}

// The engine first takes all plays that ended in a frame off its list and then calls back in id
// order. Inside the first callback the second play is therefore already unknown, and stopping the
// third cancels its pending callback, which leaves the first, second and fourth.
TEST_F(AudioEngineTest, PlaysEndingTogetherCallBackInIdOrder) {
    std::vector<int> ids;
    for (int i = 0; i < 4; ++i) {
        ids.push_back(AudioEngine::play2d("half.wav"));
    }
    std::vector<int> order;
    for (int id : ids) {
        AudioEngine::setFinishCallback(id, [&order, &ids](int audioId, const std::string&) {
            order.push_back(audioId);
            if (audioId == ids[0]) {
                AudioEngine::stop(ids[2]);  // ended in this frame too, but stopped first: no callback
                EXPECT_EQ(AudioEngine::getState(ids[1]), State::Error);  // already ended, not yet called
            }
        });
    }
    frames(30);
    EXPECT_EQ(order, (std::vector<int> {ids[0], ids[1], ids[3]}));
}

// Both plays end in frame 30, but the first callback wipes the engine while the second is still
// waiting. The engine has to notice this and drop the rest, and the ids then start from 0 again.
TEST_F(AudioEngineTest, CallbackThatResetsTheEngineStopsTheRemainingCallbacks) {
    const int a = AudioEngine::play2d("half.wav");
    const int b = AudioEngine::play2d("half.wav");
    AudioEngine::setFinishCallback(a, [this](int id, const std::string& file) {
        finished.emplace_back(id, file);
        AudioEngine::end();  // destroys the recording backend as well
        recording = nullptr;
    });
    watch(b);
    frames(30);
    EXPECT_EQ(finished, (Finished {{a, "half.wav"}}));
    EXPECT_EQ(AudioEngine::play2d("half.wav"), 0);
}

TEST_F(AudioEngineTest, FinishNowEndsAPlayAndCallsBackOnce) {
    const int loop = AudioEngine::play2d("half.wav", true);
    watch(loop);
    frames(5);
    // The backend reports the end by itself, so the callback runs inside this call without a frame
    // being stepped, even for a looping play.
    recording->finishNow(loop);
    EXPECT_EQ(finished, (Finished {{loop, "half.wav"}}));
    EXPECT_EQ(AudioEngine::getState(loop), State::Error);
    // A second report for the same id, or one for an id that was never given out, must be ignored,
    // or the callback would run twice.
    recording->finishNow(loop);  // no longer playing
    recording->finishNow(99);
    frames(100);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(AudioEngineTest, DurationOverrideReplacesTheHeader) {
    recording->setDuration("half.wav", 0.1);
    // Both names match the same resolved path, so the order of these two calls decides the result.
    recording->setDuration("codecs/half.wav", 0.2);  // the latest matching override wins
    const int id = AudioEngine::play2d("half.wav");
    watch(id);
    const int other = AudioEngine::play2d("two.ogg");
    EXPECT_DOUBLE_EQ(AudioEngine::getDuration(id), 0.2);
    EXPECT_DOUBLE_EQ(AudioEngine::getDuration(other), 2.0);
    // 0.2 s is 12 frames, so 11 pass quietly and the twelfth ends the play.
    frames(11);
    EXPECT_TRUE(finished.empty());
    frames(1);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(AudioEngineTest, PreloadCompletesInTheNextFrame) {
    recording->refuse("noise.mp3");
    std::vector<std::pair<std::string, bool>> done;
    for (const char* name : {"half.wav", "missing.wav", "noise.mp3"}) {
        AudioEngine::preload(name, [&done, name](bool ok) { done.emplace_back(name, ok); });
    }
    // Even the missing file, whose failure is known at once, must not complete inside preload
    // itself; a caller can count on the callback coming later, and in the order of the requests.
    EXPECT_TRUE(done.empty());
    frames(1);
    EXPECT_EQ(done, (std::vector<std::pair<std::string, bool>> {
                        {"half.wav", true}, {"missing.wav", false}, {"noise.mp3", false}}));
    frames(1);
    EXPECT_EQ(done.size(), 3u);
    EXPECT_EQ(recording->ops(), (std::vector<std::string> {"preload", "preload"}));  // the missing file never reached it
    // The backend is given the resolved path, not the name the caller used.
    EXPECT_EQ(recording->calls()[0].file, kDir + "half.wav");
    AudioEngine::preload("two.ogg");  // no completion wanted
    EXPECT_EQ(recording->calls().back().file, kDir + "two.ogg");
}

TEST_F(AudioEngineTest, RecordingBackendSeesEveryCall) {
    const int id = AudioEngine::play2d("half.wav", true, 0.5f);
    AudioEngine::setVolume(id, 0.25f);
    AudioEngine::pause(id);
    AudioEngine::pause(id);  // already paused: nothing to tell
    AudioEngine::resume(id);
    AudioEngine::resume(id);
    AudioEngine::stop(id);
    AudioEngine::preload("two.ogg");
    AudioEngine::uncache("two.ogg");
    // A name that doesn't resolve is dropped here, so it adds no entry to the list checked below.
    AudioEngine::uncache("missing.wav");
    const int loud = AudioEngine::play2d("two.ogg", false, 3.0f);
    AudioEngine::uncacheAll();

    const auto& calls = recording->calls();
    // Has to be an ASSERT, because the checks below index up to calls[9] and a shorter list would
    // be read past its end.
    ASSERT_EQ(recording->ops(), (std::vector<std::string> {"open", "setVolume", "pause", "resume", "stop", "preload",
                                                           "uncache", "open", "uncache", "uncache"}));
    const std::string wavPath = kDir + "half.wav";
    const std::string oggPath = kDir + "two.ogg";
    EXPECT_EQ(calls[0].audioId, id);
    EXPECT_EQ(calls[0].file, wavPath);
    EXPECT_TRUE(calls[0].loop);
    EXPECT_FLOAT_EQ(calls[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(calls[1].volume, 0.25f);
    for (int i = 1; i <= 4; ++i) {  // later calls about the play carry what it was opened with
        EXPECT_EQ(calls[i].audioId, id) << calls[i].op;
        EXPECT_EQ(calls[i].file, wavPath) << calls[i].op;
        EXPECT_TRUE(calls[i].loop) << calls[i].op;
    }
    // The stop entry shows the volume last set, not the 0.5 the play was opened with.
    EXPECT_FLOAT_EQ(calls[4].volume, 0.25f);
    EXPECT_EQ(calls[5].file, oggPath);
    // A preload belongs to no play, so its entry carries -1 for the id.
    EXPECT_EQ(calls[5].audioId, -1);
    EXPECT_EQ(calls[6].file, oggPath);
    EXPECT_EQ(calls[7].audioId, loud);
    EXPECT_FLOAT_EQ(calls[7].volume, 1.0f);  // clamped
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(loud), 1.0f);
    // uncacheAll reaches every file the backend was given since it was last uncached.
    EXPECT_EQ(calls[8].file, wavPath);
    EXPECT_EQ(calls[9].file, oggPath);

    recording->clear();
    EXPECT_TRUE(recording->calls().empty());
}

// A finished play is forgotten, so callers may well hold stale ids. Queries then answer with fixed
// values (-1 for times, 0 for volume), and the setters do nothing.
TEST_F(AudioEngineTest, UnknownIdsAnswerNeutrallyAndReachNoBackend) {
    const int unknown = 42;
    EXPECT_EQ(AudioEngine::getState(unknown), State::Error);
    EXPECT_DOUBLE_EQ(AudioEngine::getDuration(unknown), -1.0);
    EXPECT_DOUBLE_EQ(AudioEngine::getCurrentTime(unknown), -1.0);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(unknown), 0.0f);
    EXPECT_FALSE(AudioEngine::isLoop(unknown));
    AudioEngine::stop(unknown);
    AudioEngine::pause(unknown);
    AudioEngine::resume(unknown);
    AudioEngine::setVolume(unknown, 0.5f);
    AudioEngine::setLoop(unknown, true);
    AudioEngine::setFinishCallback(unknown, [this](int id, const std::string& file) { finished.emplace_back(id, file); });
    // False tells the backend that no such play was running.
    EXPECT_FALSE(AudioEngine::notifyFinished(unknown));
    EXPECT_TRUE(recording->calls().empty());
    EXPECT_TRUE(finished.empty());
}

TEST_F(AudioEngineTest, EndStopsEveryPlayAndRestoresTheHeadlessBackend) {
    struct StopLog : engine::HeadlessAudioBackend {
        explicit StopLog(std::vector<int>& stops) : stopped(stops) {}
        void stop(int audioId) override { stopped.push_back(audioId); }
        // Refers to a vector owned by the test, because end() destroys this backend and the log
        // has to be read afterwards.
        std::vector<int>& stopped;
    };
    std::vector<int> stopped;
    AudioEngine::setBackend(std::make_unique<StopLog>(stopped));
    recording = nullptr;
    const int a = AudioEngine::play2d("half.wav", true);
    const int b = AudioEngine::play2d("two.ogg");
    watch(a);
    watch(b);
    AudioEngine::end();
    EXPECT_EQ(stopped, (std::vector<int> {a, b}));
    EXPECT_NE(dynamic_cast<engine::HeadlessAudioBackend*>(&AudioEngine::backend()), nullptr);
    // StopLog is itself a HeadlessAudioBackend, so the check above would pass with the old backend
    // still in place; this one proves that it was replaced.
    EXPECT_EQ(dynamic_cast<StopLog*>(&AudioEngine::backend()), nullptr);
    EXPECT_EQ(AudioEngine::getState(a), State::Error);
    EXPECT_EQ(AudioEngine::play2d("half.wav"), 0);  // ids start over
    // The new play reuses id 0 and ends after 30 frames, so this also shows that it did not
    // inherit the callback set on the earlier play with that id.
    frames(100);
    EXPECT_TRUE(finished.empty());

    AudioEngine::setBackend(nullptr);  // null also means headless
    EXPECT_NE(dynamic_cast<engine::HeadlessAudioBackend*>(&AudioEngine::backend()), nullptr);
}
