/*
 * Keeps the bytes as the source and copies them into a string when text is first asked for;
 * SetBytes drops that copy.
 */
#include "assets/TextAsset.h"

namespace Engine {
TextAsset::TextAsset() = default;
TextAsset::TextAsset(const std::string& text) : bytes_(text.begin(), text.end()) {}
TextAsset::~TextAsset() = default;

const std::string& TextAsset::text() const {
    // A flag rather than an empty text_ marks the copy as made, since the bytes may be empty.
    if (!textMade_) {
        text_.assign(bytes_.begin(), bytes_.end());
        textMade_ = true;
    }
    return text_;
}

const std::vector<uint8_t>& TextAsset::bytes() const {
    return bytes_;
}

std::string TextAsset::ToString() const {
    return text();
}

void TextAsset::SetBytes(std::vector<uint8_t> bytes) {
    bytes_ = std::move(bytes);
    text_.clear();
    textMade_ = false;
}

}  // namespace Engine
