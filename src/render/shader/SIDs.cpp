/*
 * Turns property names into integer ids once, during static initialisation, so later calls need no
 * string lookup. Static initialisers in other files must not read them, because the order between
 * files is not fixed.
 */
#include "render/shader/SIDs.h"

#include "graphics/Shader.h"

namespace QVGame {

const int SIDs::SrcBlend = Engine::Shader::PropertyToID("_SrcBlend");
const int SIDs::DstBlend = Engine::Shader::PropertyToID("_DstBlend");
const int SIDs::ZWrite = Engine::Shader::PropertyToID("_ZWrite");
const int SIDs::BriefVariants = Engine::Shader::PropertyToID("_BriefVariants");
const int SIDs::BVDissolve = Engine::Shader::PropertyToID("_BVDissolve");
const int SIDs::BVDirDissolve = Engine::Shader::PropertyToID("_BVDirDissolve");
const int SIDs::BVGray = Engine::Shader::PropertyToID("_BVGray");
const int SIDs::BVStone = Engine::Shader::PropertyToID("_BVStone");
const int SIDs::BVColor = Engine::Shader::PropertyToID("_BVColor");

}  // namespace QVGame
