/*
 * Keeps an image in the CPU array pixels_ and copies it to the GPU lazily. Writers change pixels_
 * and set dirty_; SampleHandle, called directly or through Apply, sees the flag or a missing
 * handle_ and builds a new GPU texture. While readable_ is true, pixels_ holds width_ * height_ *
 * TexelBytes() bytes, and the offset arithmetic relies on that. Once Apply has given the CPU copy
 * away, handle_ is the sole copy until AdoptPixels brings new pixels. Bundle entries go through
 * DecodeEntry, then CreateEntry.
 */
#include "graphics/Texture2D.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>

#include "assets/AssetKinds.h"
#include "base/Error.h"
#include "graphics/Device.h"

namespace Engine {
namespace {

constexpr int kMaxSize = 8192;

// A half float has 1 sign bit, 5 exponent bits and 10 mantissa bits.
float HalfToFloat(uint16_t h) {
    const int exponent = (h >> 10) & 31, mantissa = h & 1023;
    const float sign = (h & 0x8000) ? -1.f : 1.f;
    // Zero and the subnormals have no implied leading 1: the value is mantissa * 2^-24.
    if (exponent == 0) return sign * std::ldexp(float(mantissa), -24);
    if (exponent == 31) return mantissa ? NAN : sign * INFINITY;
    // The 1024 is the implied leading 1; 25 is the exponent bias 15 plus the 10 mantissa bits.
    // 0x3C00 has exponent 15 and mantissa 0, so it gives 1024 * 2^-10 = 1.
    return sign * std::ldexp(float(mantissa | 1024), exponent - 25);
}

uint8_t ToByte(float v) {
    // Written as a negated test so that NaN also ends here; converting NaN to an integer is
    // undefined.
    if (!(v > 0)) return 0;
    // Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
    return v >= 1 ? 255 : uint8_t(v * 255 + 0.5f);
}

// The bundle kind: the worker decodes to pixels, the main thread makes the texture; its GPU copy
// is made on the main thread at the first draw.
struct Decoded {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// May run on a worker, so it makes plain pixels and touches neither the device nor an Object. A
// null result marks damaged data, which CreateEntry turns into an empty list.
std::shared_ptr<void> DecodeEntry(const qv::Bytes& payload) {
    auto d = std::make_shared<Decoded>();
    if (!Texture2D::DecodeImage(payload, d->width, d->height, d->rgba)) return nullptr;
    return d;
}

std::vector<Ref<Object>> CreateEntry(AssetData& data) {
    auto* d = static_cast<Decoded*>(data.decoded.get());
    if (!d) return {};
    Ref<Texture2D> t(new Texture2D(1, 1));
    t->name(data.name);
    // Replaces the 1x1 placeholder's size and pixels. The pixels are moved out of the decoded
    // data, so one AssetData can make its texture once.
    t->AdoptPixels(d->width, d->height, std::move(d->rgba));
    return {Ref<Object>(t.Raw())};
}

// The registration is a side effect of initialising this constant, so it runs during static
// initialisation; the comma operator merely supplies the value.
const bool g_kind = (AssetKinds::Register("Texture2D", {&DecodeEntry, &CreateEntry}), true);

Texture2D* Solid(const char* name, uint8_t rgb) {
    auto* t = new Texture2D(4, 4);
    t->AddRef();  // a built-in: lives for the process
    t->name(name);
    // 4 * 4 texels of 4 bytes are 64, the exact size LoadRawTextureData demands.
    std::vector<uint8_t> px(64, rgb);
    // Every fourth byte is alpha; setting it to 255 keeps the black texture opaque.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    t->LoadRawTextureData(px);
    return t;
}

}  // namespace

Texture2D::Texture2D(int width, int height) {
    width_ = std::clamp(width, 1, kMaxSize);
    height_ = std::clamp(height, 1, kMaxSize);
    pixels_.assign(size_t(width_) * size_t(height_) * 4, 0);
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear)
    : Texture2D(width, height) {
    (void)mipChain;
    (void)linear;
    // Must come before the assign below, because TexelBytes reads format_. A 16x16 RGBAHalf
    // texture then gets 16 * 16 * 8 = 2048 bytes in place of the 1024 from the delegated
    // constructor.
    format_ = format == TextureFormat::RGBAHalf ? format : TextureFormat::RGBA32;
    pixels_.assign(size_t(width_) * size_t(height_) * TexelBytes(), 0);
}

size_t Texture2D::TexelBytes() const {
    return format_ == TextureFormat::RGBAHalf ? 8 : 4;
}

TextureFormat Texture2D::format() const {
    return format_;
}

bool Texture2D::isReadable() const {
    return readable_;
}

Texture2D::~Texture2D() {
    // Has to be called at this level: by the time the base destructor runs, this override is no
    // longer reachable.
    ReleaseGpu();
}

Color Texture2D::GetPixel(int x, int y) const {
    // The readable_ test matters as much as the range: after the CPU copy is freed, pixels_ is
    // empty.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || !readable_) return {0, 0, 0, 0};
    // Byte offset of the texel: in a 4 wide RGBA32 texture, (1, 2) is at (2 * 4 + 1) * 4 = 36.
    const size_t at = (size_t(y) * size_t(width_) + size_t(x)) * TexelBytes();
    if (format_ == TextureFormat::RGBAHalf) {
        float c[4];
        for (int i = 0; i < 4; ++i)
            c[i] = HalfToFloat(
                uint16_t(pixels_[at + size_t(i) * 2] | (pixels_[at + size_t(i) * 2 + 1] << 8)));
        return {c[0], c[1], c[2], c[3]};
    }
    const uint8_t* p = &pixels_[at];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || !readable_ ||
        format_ != TextureFormat::RGBA32)
        return;
    // The plain 4 is right here because the test above lets just RGBA32 through.
    uint8_t* p = &pixels_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    dirty_ = true;
}

void Texture2D::LoadRawTextureData(const std::vector<uint8_t>& rgba) {
    if (!readable_)
        throw ArgumentError("Texture2D.LoadRawTextureData: the texture is not readable");
    if (rgba.size() != pixels_.size())
        throw ArgumentError("Texture2D.LoadRawTextureData: expected " +
                            std::to_string(pixels_.size()) + " bytes, got " +
                            std::to_string(rgba.size()));
    pixels_ = rgba;
    dirty_ = true;
}

std::vector<uint8_t> Texture2D::GetRawTextureData() const {
    return pixels_;
}

bool Texture2D::DecodeImage(const std::vector<uint8_t>& data, int& width, int& height,
                            std::vector<uint8_t>& rgba) {
    // stb_image takes the length as an int, so larger data would be cut by the cast.
    if (data.empty() || data.size() > size_t(INT32_MAX)) return false;
    int w = 0, h = 0, n = 0;
    // Refuse a lying header before the decoder allocates for it.
    if (!stbi_info_from_memory(data.data(), int(data.size()), &w, &h, &n) || w <= 0 || h <= 0 ||
        w > kMaxSize || h > kMaxSize)
        return false;
    // The per-thread switch: workers decode while the main thread may too.
    stbi_set_flip_vertically_on_load_thread(1);
    // The final 4 asks for RGBA whatever the file holds; n receives the file's own channel count
    // and is not used.
    stbi_uc* px = stbi_load_from_memory(data.data(), int(data.size()), &w, &h, &n, 4);
    if (!px) return false;
    // The decoder writes w and h again, so they are checked again. The caller's outputs are
    // touched just when the size fits.
    bool fits = w > 0 && h > 0 && w <= kMaxSize && h <= kMaxSize;
    if (fits) {
        width = w;
        height = h;
        rgba.assign(px, px + size_t(w) * size_t(h) * 4);
    }
    stbi_image_free(px);
    return fits;
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& data) {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    if (!DecodeImage(data, w, h, px)) return false;
    // Reached after a successful decode into locals, which is why a failure leaves the texture as
    // it was. An RGBAHalf texture becomes RGBA32 here.
    AdoptPixels(w, h, std::move(px));
    return true;
}

void Texture2D::AdoptPixels(int width, int height, std::vector<uint8_t>&& rgba) {
    // Unlike the constructor this refuses a bad size instead of clamping it, since clamping would
    // break the match between the size and the byte count.
    if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize ||
        rgba.size() != size_t(width) * size_t(height) * 4)
        throw ArgumentError("Texture2D: pixels of the wrong size");
    width_ = width;
    height_ = height;
    format_ = TextureFormat::RGBA32;
    // Makes a texture whose CPU copy was released readable again, so SampleHandle will upload the
    // new pixels.
    readable_ = true;
    pixels_ = std::move(rgba);
    dirty_ = true;
}

void Texture2D::Apply() {
    SampleHandle();
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable) {
    (void)updateMipmaps;
    SampleHandle();
    // Without a GPU copy the pixels would be lost for good, so they are kept when handle_ is 0.
    if (makeNoLongerReadable && handle_) {
        readable_ = false;
        // Swapping with a temporary gives the memory back; clear() would keep the capacity.
        std::vector<uint8_t>().swap(pixels_);
    }
}

uint32_t Texture2D::SampleHandle() {
    if (!IsAlive()) return 0;
    auto& d = qv::Device::Get();
    // There are no pixels left to upload, so the existing GPU copy is used even if dirty_ is set.
    if (!readable_) {
        ApplySampling(handle_);
        return handle_;
    }
    if (dirty_ || !handle_) {
        // The size or format may have changed since the last upload, so the GPU texture is made
        // anew rather than updated in place.
        ReleaseGpu();
        qv::TextureDesc desc;
        desc.width = std::min(width_, d.MaxTextureSize());
        desc.height = std::min(height_, d.MaxTextureSize());
        desc.mips = filter_ == FilterMode::Trilinear;
        desc.format =
            format_ == TextureFormat::RGBAHalf ? qv::TexelFormat::RGBA16F : qv::TexelFormat::RGBA8;
        const size_t texel = TexelBytes();
        // A texture larger than the device allows is shown by its bottom-left part.
        std::vector<uint8_t> cropped;
        const uint8_t* src = pixels_.data();
        if (desc.width != width_ || desc.height != height_) {
            // Rows keep the full width_ as their stride. With width_ 8192, a device limit of 4096
            // and RGBA32, row 1 starts at byte 32768 and gives 16384 bytes.
            for (int y = 0; y < desc.height; ++y)
                cropped.insert(cropped.end(), pixels_.begin() + (size_t(y) * width_) * texel,
                               pixels_.begin() + (size_t(y) * width_ + desc.width) * texel);
            src = cropped.data();
        }
        handle_ = d.CreateTexture(desc, src);
        dirty_ = false;
        // The new GPU object has not had the filter and wrap modes applied yet.
        samplingDirty_ = true;
    }
    ApplySampling(handle_);
    return handle_;
}

void Texture2D::ReleaseGpu() {
    if (!handle_) return;
    // IfMade instead of Get, so that freeing a texture does not ask for a device to be made.
    if (auto* d = qv::Device::IfMade()) d->Destroy(qv::GpuObject::Texture, handle_);
    // Makes a second call do nothing and makes the next SampleHandle upload again.
    handle_ = 0;
}

Texture2D* Texture2D::whiteTexture() {
    // Made on the first call and shared by all callers, so a change to its pixels shows everywhere
    // it is used.
    static Texture2D* t = Solid("white", 255);
    return t;
}

Texture2D* Texture2D::blackTexture() {
    static Texture2D* t = Solid("black", 0);
    return t;
}

}  // namespace Engine
