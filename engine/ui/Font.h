#pragma once
// A dynamic font: glyphs rendered by FreeType from a TrueType or OpenType face at the sizes
// asked for, packed into one atlas texture that grows by starting over (the texts then lay out
// again). Fonts are registered by name; the default font is the first CJK-capable face found
// among the system's font folders, so dialogs can show Chinese. Main thread.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Maths.h"
#include "graphics/Texture2D.h"
#include "scene/Object.h"

namespace UI {

struct QV_HIDDEN Glyph {
    float width = 0, height = 0;  // bitmap size in pixels
    float left = 0, top = 0;      // bearing: from the pen to the bitmap's left and top
    float advance = 0;
    Engine::Vector2 uv0, uv1;  // bottom left and top right in the atlas
};

class Font : public Engine::Object {
public:
    // A face from font file bytes (the first face of a collection); raises FormatError for
    // bytes FreeType cannot open.
    explicit Font(const std::string& bytes);
    ~Font() override;
    static Font* FromFile(const std::string& path);

    QV_PROPERTY Engine::Texture2D* atlas() const;
    // Bumped whenever the atlas starts over; texts lay out again when it changed.
    QV_PROPERTY int version() const;
    bool HasCharacter(int codePoint) const;
    // Line height at a size in pixels.
    float LineHeight(int size) const;
    // Null for a character the face lacks or that has no outline (spaces give an empty glyph).
    QV_HIDDEN const Glyph* GetGlyph(int codePoint, int size);

    // The registry of the toolkit.
    static void RegisterFont(Font* font, const std::string& name);
    // Disposes the font when asked; nothing for an unknown name.
    static void UnregisterFont(const std::string& name, bool dispose);
    // The font of the name, else the default one; none when no font can be found.
    static Font* GetFont(const std::string& name);
    QV_PROPERTY static Font* defaultFont();

private:
    struct Face;
    void StartOver();
    std::unique_ptr<Face> face_;
    std::string bytes_;
    Engine::Ref<Engine::Texture2D> atlas_;
    std::map<uint64_t, Glyph> glyphs_;
    int penX_ = 1, penY_ = 1, rowHeight_ = 0, version_ = 0;
};

}  // namespace UI
