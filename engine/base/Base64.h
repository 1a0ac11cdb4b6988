#pragma once
// Base64 of the standard alphabet with "=" padding and no line breaks.
#include <string>
#include <string_view>

#include "base/Bytes.h"

namespace qv {

std::string Base64Encode(ByteView data);

// Accepts padded input only, ignoring no characters: white space, a foreign character, a
// length that is not a multiple of four or misplaced padding raise Engine::FormatError.
Bytes Base64Decode(std::string_view text);

}  // namespace qv
