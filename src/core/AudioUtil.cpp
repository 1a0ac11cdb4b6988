/*
 * Answers each mixer request with null, whatever the path.
 */
#include "core/AudioUtil.h"

namespace QVGame {

Engine::RefCounted* AudioUtil::LoadAudioMixerFromEditor(const std::string& path) {
    (void)path;
    return nullptr;
}

}  // namespace QVGame
