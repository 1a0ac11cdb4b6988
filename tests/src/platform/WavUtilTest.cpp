// WAV bytes to clips and back: the header fields, every sample width, and damaged headers.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "base/Error.h"
#include "base/File.h"
#include "base/Paths.h"
#include "platform/WavUtil.h"
#include "support/TempDir.h"

namespace QVGame {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes the low n bytes of v, lowest first, as WAV numbers are stored: 8000 is 0x1F40, so four
// bytes give 40 1F 00 00.
void Put(Bytes& b, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
// The id must have four characters, which is why the format chunk is written as "fmt " with a
// space.
void Put(Bytes& b, const char* id) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(id[i]));
}

// A file with the given format and data; extra goes between the format and the data chunk.
Bytes Wav(int code, int channels, int rate, int bits, const Bytes& data, const Bytes& extra = {},
          int fmtExtra = 0) {
    Bytes b;
    b.reserve(44 + extra.size() + data.size() + size_t(fmtExtra));
    Put(b, "RIFF");
    // The RIFF size leaves out its own id and size field: a plain header has 44 bytes, so 44 - 8 =
    // 36 are counted, plus whatever is added.
    Put(b, uint32_t(36 + fmtExtra + extra.size() + data.size()), 4);
    Put(b, "WAVE");
    Put(b, "fmt ");
    Put(b, uint32_t(16 + fmtExtra), 4);
    Put(b, uint32_t(code), 2);
    Put(b, uint32_t(channels), 2);
    Put(b, uint32_t(rate), 4);
    // Bytes per second, for example 22050 * 4 = 88200 for 16-bit stereo. The product is unsigned
    // and wraps when it is too large, so a header with an extreme rate can still be built.
    Put(b, uint32_t(rate) * uint32_t(channels * bits / 8), 4);
    Put(b, uint32_t(channels * bits / 8), 2);
    Put(b, uint32_t(bits), 2);
    for (int i = 0; i < fmtExtra; ++i) b.push_back(0);
    b.insert(b.end(), extra.begin(), extra.end());
    Put(b, "data");
    Put(b, uint32_t(data.size()), 4);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// samples() counts one channel, so it is multiplied by the channels to fetch all the interleaved
// values.
std::vector<float> Values(const Engine::Ref<Engine::AudioClip>& c) {
    return c->GetData(c->samples() * c->channels(), 0);
}

TEST(WavUtilTest, EachSampleWidthReadsToValues) {
    // 0x7fff is 32767 and reads as exactly 1, so 16-bit values are scaled by 32767 and not by
    // 32768.
    auto c16 = WavUtil::ToAudioClip(Wav(1, 1, 8000, 16, {0xff, 0x7f, 0x00, 0x00}), 0, "v");
    EXPECT_EQ(c16->samples(), 2);
    EXPECT_EQ(c16->name(), "v");
    EXPECT_EQ(Values(c16), (std::vector<float>{1.f, 0.f}));

    // 8-bit samples are unsigned with silence at 128: 0 gives (0 - 128) / 128 = -1, and 255 gives
    // 127 / 128.
    auto c8 = WavUtil::ToAudioClip(Wav(1, 1, 8000, 8, {128, 128, 0, 255}), 0, "8");
    EXPECT_EQ(Values(c8), (std::vector<float>{0.f, 0.f, -1.f, 127.f / 128.f}));
    // The loudest 8-bit value can be written again.
    EXPECT_NO_THROW(WavUtil::FromAudioClip(c8.Get()));

    // Bytes come lowest first: 00 00 80 is -8388608, the lowest 24-bit value, and 00 00 40 is half
    // of the positive range.
    auto c24 = WavUtil::ToAudioClip(Wav(1, 1, 8000, 24, {0, 0, 0x80, 0, 0, 0x40}), 0, "24");
    EXPECT_EQ(Values(c24), (std::vector<float>{-1.f, 0.5f}));
    auto c32 = WavUtil::ToAudioClip(Wav(1, 1, 8000, 32, {0, 0, 0, 0xc0}), 0, "32");
    EXPECT_EQ(Values(c32), (std::vector<float>{-0.5f}));
    float f = 0.25f;
    Bytes fb(4);
    std::memcpy(fb.data(), &f, 4);
    // Format code 3 marks floats. The width is 32 bits as in the integer case above, so the code
    // alone decides how the bytes are read.
    auto cf = WavUtil::ToAudioClip(Wav(3, 1, 8000, 32, fb), 0, "f");
    EXPECT_EQ(Values(cf), (std::vector<float>{0.25f}));
}

TEST(WavUtilTest, StereoLengthCountsOneChannelAndRoundTripsToTheSameBytes) {
    Bytes data;
    // The values start at -32768 and wrap past 32767 on the way, so both signs occur. Scaled by
    // 32767, the first one lies slightly below -1 and must still be written back unchanged.
    for (int i = 0; i < 2000; ++i) Put(data, uint32_t(uint16_t(int16_t(i * 37 - 32768))), 2);
    const Bytes file = Wav(1, 2, 22050, 16, data);
    auto clip = WavUtil::ToAudioClip(file, 0, "s");
    EXPECT_EQ(clip->samples(), 1000);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_FLOAT_EQ(clip->length(), 1000.f / 22050.f);
    const Bytes again = WavUtil::FromAudioClip(clip.Get());
    // 2000 values of 2 bytes after a header of 44.
    ASSERT_EQ(again.size(), 4044u);
    EXPECT_EQ(again, file);
}

TEST(WavUtilTest, ChunksBeforeTheDataAndLongFormatsAreSkipped) {
    Bytes list;
    Put(list, "LIST");
    // The chunk declares 3 bytes, but chunks are padded to an even length. A reader that skips
    // only 3 would look for the next id one byte too early.
    Put(list, 3, 4);
    list.insert(list.end(), {'a', 'b', 'c', 0});  // odd size, padded
    // The last argument lengthens the format chunk from 16 to 18 bytes, so the reader has to go by
    // the declared size to find what follows.
    auto clip = WavUtil::ToAudioClip(Wav(1, 1, 8000, 16, {0xff, 0x7f}, list, 2), 0, "x");
    EXPECT_EQ(Values(clip), (std::vector<float>{1.f}));
}

TEST(WavUtilTest, DamagedHeadersRaise) {
    const Bytes good = Wav(1, 1, 8000, 16, {1, 0, 2, 0});
    struct Case {
        const char* what;
        Bytes bytes;
    };
    Bytes lyingData = good;
    // Offset 40 is the low byte of the data size, which was 4.
    lyingData[40] = 200;  // more data than there is
    Bytes lyingFormat = good;
    lyingFormat[16] = 0xf0;  // a format chunk past the end
    Bytes hugeChunk = good;
    // The size becomes 0x7fffffff, the largest 32-bit signed number, so adding it to a position in
    // an int would overflow instead of landing past the end.
    hugeChunk[16] = 0xff, hugeChunk[17] = 0xff, hugeChunk[18] = 0xff, hugeChunk[19] = 0x7f;
    Bytes noChannels = Wav(1, 0, 8000, 16, {1, 0});
    const Case cases[] = {
        {"empty", {}},
        {"cut in the format", Bytes(good.begin(), good.begin() + 30)},
        {"cut before the data size", Bytes(good.begin(), good.begin() + 42)},
        {"cut in the data", Bytes(good.begin(), good.end() - 1)},
        {"lying data size", lyingData},
        {"lying format size", lyingFormat},
        {"huge format size", hugeChunk},
        {"no channels", noChannels},
    };
    for (auto& c : cases)
        EXPECT_THROW(WavUtil::ToAudioClip(c.bytes, 0, "x"), Engine::FormatError) << c.what;
    // Caught by hand because the exact message is checked as well as the type.
    try {
        WavUtil::ToAudioClip(Wav(1, 1, 8000, 12, {1, 0}), 0, "x");
        FAIL();
    } catch (const Engine::FormatError& e) {
        EXPECT_STREQ(e.what(), "12 bit depth is not supported.");
    }
}

TEST(WavUtilTest, WritingRefusesAClipWhoseRateTheHeaderCannotHold) {
    // Read from a file at 1.2 GHz in stereo: 2 channels * 2 bytes * rate passes 32 bits.
    auto fast = WavUtil::ToAudioClip(Wav(1, 2, 1230132770, 16, {1, 2, 3, 4}), 0, "f");
    // 2 * 2 * 1230132770 is 4920531080, above the 32-bit limit of 4294967295, so the writer must
    // raise rather than store a wrapped byte rate.
    EXPECT_THROW(WavUtil::FromAudioClip(fast.Get()), Engine::ArgumentError);
    // The fastest rate that still fits writes its byte rate and block size whole.
    auto edge = WavUtil::ToAudioClip(Wav(1, 2, 0x3FFFFFFF, 16, {1, 2, 3, 4}), 0, "e");
    const Bytes b = WavUtil::FromAudioClip(edge.Get());
    // The top byte is cast before the shift because 0xFF << 24 does not fit a signed int.
    EXPECT_EQ(b[28] | b[29] << 8 | b[30] << 16 | uint32_t(b[31]) << 24, 0xFFFFFFFCu);
    EXPECT_EQ(b[32] | b[33] << 8, 4);
    // Block size is 16 bits: more than 32767 channels cannot be written at 2 bytes a value.
    auto wide = Engine::AudioClip::Create("w", 1, 40000, 8000, false);
    // 40000 channels * 2 bytes is 80000, above 65535. The byte rate, 8000 * 80000 = 640000000,
    // would still fit its field, so this refusal comes from the block size.
    EXPECT_THROW(WavUtil::FromAudioClip(wide.Get()), Engine::ArgumentError);
}

TEST(WavUtilTest, WritingChecksRangeAndSavesUnderTheDataPath) {
    qvtest::TempDir dir;
    const std::string old = qv::Paths::PersistentData();
    // Clips are saved below this global path, and reading by path is limited to it, so it is set
    // before both and restored at the end.
    qv::Paths::SetPersistentData(dir.path());
    auto clip = Engine::AudioClip::Create("c", 2, 1, 8000, false);
    clip->SetData({0.5f, -0.25f}, 0);
    std::string path;
    // path is filled in by the call; the returned bytes are the same as those in the saved file.
    const Bytes bytes = WavUtil::FromAudioClip(clip.Get(), path, true, "voice");
    const std::string name = std::filesystem::path(path).filename().string();
    EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(dir / "voice"));
    ASSERT_EQ(name.size(), 21u) << name;  // yyMMdd-HHmmss-fff.wav
    EXPECT_EQ(name[6], '-');
    EXPECT_EQ(name[13], '-');
    EXPECT_EQ(qv::ReadFile(path), bytes);
    // 0.5 * 32767 = 16383.5 goes to the even neighbour.
    EXPECT_EQ(bytes[44] | bytes[45] << 8, 16384);

    // Reading back by path, also through a path that only looks like it stays inside.
    EXPECT_EQ(WavUtil::ToAudioClip(path)->samples(), 2);
    // The dots lead one level above the data path. The result is null and not the IoError of a
    // missing file, so the path is turned down before it is opened.
    EXPECT_EQ(WavUtil::ToAudioClip(dir / "voice/../../outside.wav"), nullptr);
    // This sibling directory begins with the same text as the data path, so comparing plain
    // prefixes would let it through.
    EXPECT_EQ(WavUtil::ToAudioClip(dir.path() + "x/a.wav"), nullptr);
    EXPECT_THROW(WavUtil::ToAudioClip(dir / "missing.wav"), Engine::IoError);

    clip->SetData({1.5f}, 0);
    EXPECT_THROW(WavUtil::FromAudioClip(clip.Get()), Engine::ArgumentError);
    qv::Paths::SetPersistentData(old);
}

}  // namespace
}  // namespace QVGame
