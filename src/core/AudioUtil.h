#pragma once
// An editor-only audio loader: the game has no editor, so it yields none.
#include <string>

#include "base/Ref.h"

namespace QVGame {

class AudioUtil {
public:
    static Engine::RefCounted* LoadAudioMixerFromEditor(const std::string& path);
};

}  // namespace QVGame
