// Ogg Vorbis sounds: the fixture decodes to its channels, rate and length; damage and truncation
// are refused with a reason; the request for a clip at a url ends in a later frame with the clip
// or with an error and no clip.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "assets/AudioClipRequest.h"
#include "assets/OggVorbis.h"
#include "base/Error.h"
#include "base/File.h"
#include "support/FaultyServer.h"
#include "support/TempDir.h"

namespace {

qv::Bytes Tone() {
    return qv::ReadFile(std::string(QV_TEST_DIR) + "/fixtures/audio/tone.ogg");
}

// Root mean square of one channel.
float Level(const Engine::DecodedAudio& a, int channel) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = size_t(channel); i < a.samples.size(); i += size_t(a.channels), ++n)
        sum += double(a.samples[i]) * a.samples[i];
    return n ? float(std::sqrt(sum / double(n))) : 0.f;
}

TEST(OggVorbisTest, DecodesChannelsRateAndLength) {
    const auto a = Engine::DecodeOggVorbis(Tone(), "tone");
    EXPECT_EQ(a.channels, 2);
    EXPECT_EQ(a.frequency, 11025);
    EXPECT_EQ(a.samples.size(), 2205u * 2);
    // A sine of amplitude 0.5 on the left and 0.25 on the right.
    EXPECT_NEAR(Level(a, 0), 0.5f / std::sqrt(2.f), 0.05f);
    EXPECT_NEAR(Level(a, 1), 0.25f / std::sqrt(2.f), 0.05f);
    auto clip = Engine::AudioClip::FromSamples("tone", a.channels, a.frequency, a.samples);
    EXPECT_EQ(clip->samples(), 2205);
    EXPECT_FLOAT_EQ(clip->length(), 0.2f);
}

// The bytes with a little-endian value written at the offset from the start of a packet
// header ("\x03vorbis", "\x05vorbis"), and the checksum of its page set right, so that only
// the header check can refuse it.
qv::Bytes WithHeaderValue(qv::Bytes b, const char* header, size_t offset, uint32_t value,
                          int size) {
    const std::string text(b.begin(), b.end());
    const size_t at = text.find(std::string(header, 7));
    const size_t page = text.rfind("OggS", at);
    for (int k = 0; k < size; ++k) b[at + offset + size_t(k)] = uint8_t(value >> (8 * k));
    size_t length = 27 + b[page + 26];
    for (size_t s = 0; s < b[page + 26]; ++s) length += b[page + 27 + s];
    const uint32_t crc = Engine::OggPageChecksum(b.data() + page, length);
    for (int k = 0; k < 4; ++k) b[page + 22 + size_t(k)] = uint8_t(crc >> (8 * k));
    return b;
}

TEST(OggVorbisTest, RefusesDamageNamingTheReason) {
    const qv::Bytes tone = Tone();
    auto cut = [&](size_t n) { return qv::Bytes(tone.begin(), tone.begin() + long(n)); };
    qv::Bytes flipped = tone, junk = tone, second = tone;
    flipped[tone.size() / 2] ^= 0x40;
    junk.push_back(0);
    second.insert(second.end(), tone.begin(), tone.end());
    const auto header = qv::AsBytes("RIFF....WAVEfmt ");
    const qv::Bytes wav(header.begin(), header.end());
    struct Case {
        const char* what;
        qv::Bytes bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not an Ogg Vorbis stream"},
        {"a WAV header", qv::Bytes(wav), "not an Ogg Vorbis stream"},
        {"the capture pattern alone", cut(4), "truncated Ogg page at byte 0"},
        {"half", cut(tone.size() / 2), "truncated Ogg page"},
        {"all but the last byte", cut(tone.size() - 1), "truncated Ogg page"},
        {"a flipped bit", flipped, "damaged Ogg page (checksum)"},
        {"a byte after the end", junk, "data after the end of the Ogg stream"},
        {"a second stream", second, "data after the end of the Ogg stream"},
        // Intact pages, headers that would make the decoder misuse memory.
        {"a vendor longer than its packet", WithHeaderValue(tone, "\x03vorbis", 7, 0xFFFFFF00, 4),
         "damaged Vorbis comment header"},
        {"a codebook of 2^40 values", WithHeaderValue(tone, "\x05vorbis", 11, 0xFFFFFFFF, 4),
         "a Vorbis codebook is too large"},
    };
    for (auto& c : cases) {
        try {
            Engine::DecodeOggVorbis(c.bytes, "click.ogg");
            ADD_FAILURE() << c.what << " decoded";
        } catch (const Engine::FormatError& e) {
            const std::string m = e.what();
            EXPECT_EQ(m.rfind("click.ogg: ", 0), 0u) << c.what << ": " << m;
            EXPECT_NE(m.find(c.reason), std::string::npos) << c.what << ": " << m;
        }
    }
}

// Polls requests as frames do, for at most a few seconds.
bool PollUntilDone(Engine::AsyncOperation* op) {
    for (int i = 0; i < 5000 && !op->isDone(); ++i) {
        Engine::AsyncOperation::PollAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return op->isDone();
}

TEST(AudioClipRequestTest, FileUrlsEndInALaterFrameWithTheClipOrAnError) {
    qvtest::TempDir dir;
    std::filesystem::create_directories(dir / "sounds");
    qv::WriteFileAtomic(dir / "sounds/tone.ogg", Tone());
    qv::Bytes broken = Tone();
    broken.resize(broken.size() - 10);
    qv::WriteFileAtomic(dir / "broken one.ogg", broken);

    auto ok = Engine::AudioClipRequest::Get("file://" + dir / "sounds/tone.ogg",
                                            Engine::AudioType::Unknown);
    EXPECT_FALSE(ok->isDone());
    int completions = 0;
    ok->completed.Add([&](Engine::AsyncOperation*) { ++completions; });
    ASSERT_TRUE(PollUntilDone(ok.Raw()));
    Engine::AsyncOperation::PollAll();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(ok->error(), "");
    ASSERT_NE(ok->audioClip(), nullptr);
    EXPECT_EQ(ok->audioClip()->name(), "tone");
    EXPECT_EQ(ok->audioClip()->channels(), 2);
    EXPECT_EQ(ok->audioClip()->frequency(), 11025);
    EXPECT_EQ(ok->audioClip()->samples(), 2205);

    struct Case {
        std::string url, error;
    } cases[] = {
        {"file://" + dir / "broken one.ogg", "broken one: truncated Ogg page"},
        {"file://" + dir / "missing.ogg", "no file "},
        {"file://" + dir / "sounds", "no file "},
    };
    for (auto& c : cases) {
        auto r = Engine::AudioClipRequest::Get(c.url, Engine::AudioType::Unknown);
        ASSERT_TRUE(PollUntilDone(r.Raw())) << c.url;
        EXPECT_EQ(r->audioClip(), nullptr) << c.url;
        EXPECT_NE(r->error().find(c.error), std::string::npos) << c.url << ": " << r->error();
    }

    // Other urls go through a web request.
    qvtest::FaultyServer server;
    const qv::Bytes tone = Tone();
    server.Put("sfx/tone.ogg", std::string(tone.begin(), tone.end()));
    server.Put("sfx/gone.ogg", "", qvtest::Fault::NotFound);
    auto web =
        Engine::AudioClipRequest::Get(server.host() + "sfx/tone.ogg", Engine::AudioType::Unknown);
    ASSERT_TRUE(PollUntilDone(web.Raw()));
    ASSERT_NE(web->audioClip(), nullptr) << web->error();
    EXPECT_EQ(web->audioClip()->samples(), 2205);
    auto gone =
        Engine::AudioClipRequest::Get(server.host() + "sfx/gone.ogg", Engine::AudioType::Unknown);
    EXPECT_NE(gone->error().find("HTTP 404"), std::string::npos) << gone->error();
    EXPECT_EQ(gone->audioClip(), nullptr);

    // Reading the clip before any frame finishes the request at once.
    auto early = Engine::AudioClipRequest::Get("file://" + dir / "sounds/tone.ogg",
                                               Engine::AudioType::OggVorbis);
    ASSERT_NE(early->audioClip(), nullptr);
    EXPECT_TRUE(early->isDone());
}

}  // namespace
