/*
 * Turns characters into textured glyphs: GetGlyph renders one through FreeType on first request,
 * copies it into the atlas and remembers it by character and size. Glyphs are packed left to right
 * in rows; when no room is left, StartOver swaps in an empty texture, forgets the glyphs and
 * raises the version. A glyph pointer and its uvs therefore hold only while version() stays the
 * same. Named fonts sit in a registry, and GetFont falls back to a face of the system.
 */
#include "ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <filesystem>

#include "assets/AssetKinds.h"
#include "base/Error.h"
#include "base/File.h"
#include "base/Log.h"

namespace UI {
namespace {

constexpr int kAtlas = 1024;

// If the start fails, the throw leaves the static unset, so the next call tries again.
FT_Library Library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) throw Engine::Error("FreeType failed to start");
        return l;
    }();
    return lib;
}

std::map<std::string, Engine::Ref<Font>>& Registry() {
    static std::map<std::string, Engine::Ref<Font>> r;
    return r;
}

// The bundle kind: the payload is the font file.
const bool g_kind =
    (Engine::AssetKinds::Register("Font", {nullptr,
                                           [](Engine::AssetData& data) {
                                               Engine::Ref<Engine::Object> f(new Font(std::string(
                                                   data.bytes.begin(), data.bytes.end())));
                                               return std::vector<Engine::Ref<Engine::Object>>{f};
                                           }}),
     true);

}  // namespace

struct Font::Face {
    FT_Face face = nullptr;
    int size = 0;
    ~Face() {
        // Null when the face could not be opened: the constructor then throws, but face_ is
        // already built and gets destroyed.
        if (face) FT_Done_Face(face);
    }
};

Font::Font(const std::string& bytes) : face_(std::make_unique<Face>()), bytes_(bytes) {
    // FreeType does not copy the bytes and goes on reading them as glyphs load, so it must be
    // given the member bytes_, not the argument.
    if (FT_New_Memory_Face(Library(), reinterpret_cast<const FT_Byte*>(bytes_.data()),
                           FT_Long(bytes_.size()), 0, &face_->face) != 0)
        throw Engine::FormatError("UI.Font: not a font file");
    // The name must be set before StartOver, which builds the atlas's name from it.
    name(face_->face->family_name ? face_->face->family_name : "font");
    StartOver();
}

Font::~Font() = default;

// Null means there is no regular file at the path; a file that is not a font throws instead.
Font* Font::FromFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    auto bytes = qv::ReadFile(path);
    return new Font(std::string(bytes.begin(), bytes.end()));
}

Engine::Texture2D* Font::atlas() const {
    return atlas_.Get();
}
int Font::version() const {
    return version_;
}

bool Font::HasCharacter(int codePoint) const {
    return FT_Get_Char_Index(face_->face, FT_ULong(codePoint)) != 0;
}

// Scales the face's line distance from font units: height 1200 at 1000 units per em gives 24 for
// size 20. Faces without an em size, such as pure bitmap fonts, get 1.2 times the size.
float Font::LineHeight(int size) const {
    const FT_Face f = face_->face;
    if (!f->units_per_EM) return float(size) * 1.2f;
    return float(f->height) * float(size) / float(f->units_per_EM);
}

void Font::StartOver() {
    atlas_ = new Engine::Texture2D(kAtlas, kAtlas);
    atlas_->name(name() + " atlas");
    // White throughout, so that the alpha alone carries the glyphs.
    std::vector<uint8_t> px(size_t(kAtlas) * kAtlas * 4, 255);
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 0;
    atlas_->LoadRawTextureData(px);
    glyphs_.clear();
    penX_ = penY_ = 1;
    rowHeight_ = 0;
    ++version_;
}

const Glyph* Font::GetGlyph(int codePoint, int size) {
    size = std::clamp(size, 1, 256);
    // The clamped size is at most 256 and fits the low 16 bits, so no two pairs share a key:
    // character 65 at size 16 gives 65 * 65536 + 16 = 4259856.
    const uint64_t key = (uint64_t(uint32_t(codePoint)) << 16) | uint64_t(size);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return &it->second;
    FT_Face f = face_->face;
    const FT_UInt index = FT_Get_Char_Index(f, FT_ULong(codePoint));
    if (index == 0) return nullptr;
    // The face holds one pixel size at a time, so it is switched only when the request differs
    // from the last one.
    if (face_->size != size) {
        FT_Set_Pixel_Sizes(f, 0, FT_UInt(size));
        face_->size = size;
    }
    if (FT_Load_Glyph(f, index, FT_LOAD_RENDER) != 0) return nullptr;
    const FT_Bitmap& bm = f->glyph->bitmap;
    const int w = int(bm.width), h = int(bm.rows);
    // A glyph that passes fits an empty atlas with its border, which is what ends the recursion
    // after StartOver below.
    if (w + 2 > kAtlas || h + 2 > kAtlas) return nullptr;
    // One free pixel stays beside each glyph. With the pen at 1000, a width of 23 still fits
    // (1024), while 24 gives 1025 and opens a new row.
    if (penX_ + w + 1 > kAtlas) {
        penX_ = 1;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    if (penY_ + h + 1 > kAtlas) {
        // Full: begin again with this glyph; the texts that used the old atlas lay out anew.
        StartOver();
        return GetGlyph(codePoint, size);
    }
    Glyph g;
    g.width = float(w);
    g.height = float(h);
    g.left = float(f->glyph->bitmap_left);
    g.top = float(f->glyph->bitmap_top);
    // FreeType gives the advance in 64ths of a pixel: 640 is 10 pixels.
    g.advance = float(f->glyph->advance.x) / 64.f;
    // Atlas rows run bottom first: the bitmap's top row goes highest.
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col) {
            const uint8_t a = bm.buffer[row * bm.pitch + col];
            atlas_->SetPixel(penX_ + col, penY_ + (h - 1 - row),
                             Engine::Color(1, 1, 1, float(a) / 255.f));
        }
    g.uv0 = {float(penX_) / kAtlas, float(penY_) / kAtlas};
    g.uv1 = {float(penX_ + w) / kAtlas, float(penY_ + h) / kAtlas};
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    return &(glyphs_[key] = g);
}

void Font::RegisterFont(Font* font, const std::string& name) {
    if (font) Registry()[name] = font;
}

void Font::UnregisterFont(const std::string& name, bool dispose) {
    auto it = Registry().find(name);
    if (it == Registry().end()) return;
    // This reference keeps the font alive between the erase and Destroy.
    Engine::Ref<Font> f = it->second;
    Registry().erase(it);
    if (dispose && f) Engine::Object::Destroy(f.Raw());
}

Font* Font::GetFont(const std::string& name) {
    auto it = Registry().find(name);
    if (it != Registry().end() && it->second) return it->second.Raw();
    return defaultFont();
}

Font* Font::defaultFont() {
    static Engine::Ref<Font> found;
    // A default font that was destroyed is searched for again; a search that finds nothing is
    // repeated on the next call.
    if (found && found->IsAlive()) return found.Raw();
    // Faces that hold the Chinese of the dialogs come first.
    static const char* const kPaths[] = {
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    for (const char* p : kPaths) {
        try {
            found = FromFile(p);
        } catch (const std::exception& e) {
            qv::LogWarning(std::string("UI.Font: ") + p + ": " + e.what());
        }
        if (found) return found.Raw();
    }
    return nullptr;
}

}  // namespace UI
