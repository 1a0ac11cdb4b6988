#pragma once
// Raw bytes or text stored in a bundle (text, JSON, any file of no other kind). Both views read
// the same bytes; text is not checked for being UTF-8.
#include <cstdint>
#include <string>
#include <vector>

#include "scene/Object.h"

namespace Engine {

class TextAsset : public Object {
public:
    TextAsset();
    explicit TextAsset(const std::string& text);
    ~TextAsset() override;
    QV_PROPERTY const std::string& text() const;
    QV_PROPERTY const std::vector<uint8_t>& bytes() const;
    std::string ToString() const override;

    QV_HIDDEN void SetBytes(std::vector<uint8_t> bytes);

private:
    std::vector<uint8_t> bytes_;
    mutable std::string text_;
    mutable bool textMade_ = false;
};

}  // namespace Engine
