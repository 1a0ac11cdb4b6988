/*
 * Resolves shader property names to integer ids before main code runs, and the render code passes
 * these ids to material, global and command buffer calls. A name must match the shader's spelling
 * exactly, since the compiler cannot check the string. The constants are filled from top to bottom
 * within this file, but their order relative to statics elsewhere is not fixed, so another file's
 * static initialiser must not depend on them. To add an id, declare it in the class and define it
 * here with its string.
 */
#include "render/shader/ShaderIDs.h"

#include "graphics/Shader.h"

namespace QVGame {

const int ShaderIDs::MainTex = Engine::Shader::PropertyToID("_MainTex");
// RenderPostProcessLit hands this id to its bloom step and RenderPostProcessUIHelper hands over
// BloomTex2. Two ids let both results exist in one frame without one replacing the other.
const int ShaderIDs::BloomTex = Engine::Shader::PropertyToID("_BloomTex");
const int ShaderIDs::BloomTex2 = Engine::Shader::PropertyToID("_BloomTex2");
const int ShaderIDs::UpTex = Engine::Shader::PropertyToID("_UpTex");
const int ShaderIDs::CameraColorTexture = Engine::Shader::PropertyToID("_CameraColorTexture");
// Bound globally by RenderPostProcess::SetDepthTexture, which switches the depth keyword along
// with it. It is bound to null while the pre-pass is off.
const int ShaderIDs::CameraDepthTexture = Engine::Shader::PropertyToID("_CameraDepthTexture");
const int ShaderIDs::ClipPanel = Engine::Shader::PropertyToID("_ClipPanel");
// The string is the name looked up, so its spelling has to stay equal to the one in the shaders,
// whatever the constant is called.
const int ShaderIDs::GlobalDefromTex = Engine::Shader::PropertyToID("_GlobalDefromTex");
const int ShaderIDs::GlobalStoneTex = Engine::Shader::PropertyToID("_GlobalStoneTex");
const int ShaderIDs::DissolveTex = Engine::Shader::PropertyToID("_DissolveTex");
// Unlike its neighbours, this name has no leading underscore. Adding one would look up a different
// property.
const int ShaderIDs::PostProcessFullScreenTempRT =
    Engine::Shader::PropertyToID("PostProcessFullScreenTempRT");
// Four arrays follow, each with a second id whose name ends in _Num. The two are separate
// properties, so setting an array leaves its _Num value unchanged, and code that alters one has to
// consider the other.
const int ShaderIDs::MainColorArray_Num = Engine::Shader::PropertyToID("_MainColorArray_Num");
const int ShaderIDs::MainColorArray = Engine::Shader::PropertyToID("_MainColorArray");
const int ShaderIDs::EmissionColorAddArray_Num =
    Engine::Shader::PropertyToID("_EmissionColorAddArray_Num");
const int ShaderIDs::EmissionColorAddArray = Engine::Shader::PropertyToID("_EmissionColorAddArray");
const int ShaderIDs::EmissionColorMulArray_Num =
    Engine::Shader::PropertyToID("_EmissionColorMulArray_Num");
const int ShaderIDs::EmissionColorMulArray = Engine::Shader::PropertyToID("_EmissionColorMulArray");
const int ShaderIDs::AmplitudeParamArray_Num =
    Engine::Shader::PropertyToID("_AmplitudeParamArray_Num");
const int ShaderIDs::AmplitudeParamArray = Engine::Shader::PropertyToID("_AmplitudeParamArray");
const int ShaderIDs::LightDepthTextureL1 = Engine::Shader::PropertyToID("_LightDepthTextureL1");
// The L2 depth textures have an a and a b id, while the view projection and position below have
// one L2 id each. Their order here has no meaning, as each lookup stands alone.
const int ShaderIDs::LightDepthTextureL2b = Engine::Shader::PropertyToID("_LightDepthTextureL2b");
const int ShaderIDs::LightDepthTextureL2a = Engine::Shader::PropertyToID("_LightDepthTextureL2a");
const int ShaderIDs::LightViewProjectionL1 = Engine::Shader::PropertyToID("_LightViewProjectionL1");
const int ShaderIDs::LightViewProjectionL2 = Engine::Shader::PropertyToID("_LightViewProjectionL2");
const int ShaderIDs::LightPositionL1 = Engine::Shader::PropertyToID("_LightPositionL1");
const int ShaderIDs::LightPositionL2 = Engine::Shader::PropertyToID("_LightPositionL2");
const int ShaderIDs::LightFarReciprocal = Engine::Shader::PropertyToID("_LightFarReciprocal");
const int ShaderIDs::GroundLightDirection = Engine::Shader::PropertyToID("_GroundLightDirection");
const int ShaderIDs::GlobalLightDirection = Engine::Shader::PropertyToID("_GlobalLightDirection");
const int ShaderIDs::SceneModelAmbient = Engine::Shader::PropertyToID("_SceneModelAmbient");
const int ShaderIDs::SceneModelLightColor = Engine::Shader::PropertyToID("_SceneModelLightColor");
const int ShaderIDs::ShadowColor = Engine::Shader::PropertyToID("_ShadowColor");
// The in and out values for black and white each have an id of their own, so changing one means
// one call, and the other three keep their last values.
const int ShaderIDs::LightmapInBlack = Engine::Shader::PropertyToID("_LightmapInBlack");
const int ShaderIDs::LightmapOutBlack = Engine::Shader::PropertyToID("_LightmapOutBlack");
const int ShaderIDs::LightmapInWhite = Engine::Shader::PropertyToID("_LightmapInWhite");
const int ShaderIDs::LightmapOutWhite = Engine::Shader::PropertyToID("_LightmapOutWhite");
const int ShaderIDs::LightmapGamma = Engine::Shader::PropertyToID("_LightmapGamma");
const int ShaderIDs::LightmapColorScale = Engine::Shader::PropertyToID("_LightmapColorScale");
const int ShaderIDs::LightmapColorAdd = Engine::Shader::PropertyToID("_LightmapColorAdd");
const int ShaderIDs::FogParams = Engine::Shader::PropertyToID("_FogParams");
const int ShaderIDs::FogColor = Engine::Shader::PropertyToID("_FogColor");
// Two stencil sets follow, one with the Shadow prefix and one without, each with comparison,
// reference, operation and read mask. Setting one set does not affect the other, so a material
// that uses both needs both written.
const int ShaderIDs::ShadowStencilComp = Engine::Shader::PropertyToID("_ShadowStencilComp");
const int ShaderIDs::ShadowStencil = Engine::Shader::PropertyToID("_ShadowStencil");
const int ShaderIDs::ShadowStencilOp = Engine::Shader::PropertyToID("_ShadowStencilOp");
const int ShaderIDs::ShadowStencilReadMask = Engine::Shader::PropertyToID("_ShadowStencilReadMask");
const int ShaderIDs::StencilComp = Engine::Shader::PropertyToID("_StencilComp");
const int ShaderIDs::Stencil = Engine::Shader::PropertyToID("_Stencil");
const int ShaderIDs::StencilOp = Engine::Shader::PropertyToID("_StencilOp");
const int ShaderIDs::StencilReadMask = Engine::Shader::PropertyToID("_StencilReadMask");
const int ShaderIDs::StencilShadowXZScale = Engine::Shader::PropertyToID("_StencilShadowXZScale");
// This and the next id name the two directions of one mapping. They are independent properties, so
// code that moves the stencil shadow has to write both to keep them in agreement.
const int ShaderIDs::WorldToStencilShadowLocal =
    Engine::Shader::PropertyToID("_WorldToStencilShadowLocal");
const int ShaderIDs::StencilShadowLocalToWorld =
    Engine::Shader::PropertyToID("_StencilShadowLocalToWorld");
const int ShaderIDs::UIPerspective0 = Engine::Shader::PropertyToID("_UIPerspective0");
const int ShaderIDs::UIPerspective1 = Engine::Shader::PropertyToID("_UIPerspective1");
const int ShaderIDs::RealtimeShadowBlurRadius =
    Engine::Shader::PropertyToID("_RealtimeShadowBlurRadius");
// The numbered parameters are two separate properties, not elements of an array, and are set one
// at a time.
const int ShaderIDs::RealtimeShadowParams0 = Engine::Shader::PropertyToID("_RealtimeShadowParams0");
const int ShaderIDs::RealtimeShadowParams1 = Engine::Shader::PropertyToID("_RealtimeShadowParams1");
const int ShaderIDs::SceneMaxBloomLimit = Engine::Shader::PropertyToID("_SceneMaxBloomLimit");
// The ids numbered 2 and 1 are distinct properties. Writing one does not shift its value into the
// other, so any passing on from frame to frame is up to the caller.
const int ShaderIDs::PreFrameProjView2 = Engine::Shader::PropertyToID("_PreFrameProjView2");
const int ShaderIDs::PreFrameProjView1 = Engine::Shader::PropertyToID("_PreFrameProjView1");
const int ShaderIDs::CurInvFrameProjView = Engine::Shader::PropertyToID("_CurInvFrameProjView");
// Holds the UI scene's target for the copy into the capture, recorded in
// RenderPostProcessLit::Rebuild.
const int ShaderIDs::UIUberTex = Engine::Shader::PropertyToID("_UIUberTex");
// Holds the UI camera's own target, recorded in RenderPostProcessUIHelper::CreateRenderTexture.
// Global textures stay bound after use, so sharing one id would let either chain read the other's
// image.
const int ShaderIDs::UIUberTex2 = Engine::Shader::PropertyToID("_UIUberTex2");
const int ShaderIDs::AlphaToMask = Engine::Shader::PropertyToID("_AlphaToMask");
const int ShaderIDs::SceneColor = Engine::Shader::PropertyToID("_SceneColor");
const int ShaderIDs::HighLightColor = Engine::Shader::PropertyToID("_HighLightColor");
const int ShaderIDs::HighLightParams = Engine::Shader::PropertyToID("_HighLightParams");
// The constant and the shader name differ here and on the next line: ModelEffectCtrl1 stands for
// _BVEffect1 and ModelEffectCtrl2 for _BVEffect2. Search for the string when tracing its use in
// shaders.
const int ShaderIDs::ModelEffectCtrl1 = Engine::Shader::PropertyToID("_BVEffect1");
const int ShaderIDs::ModelEffectCtrl2 = Engine::Shader::PropertyToID("_BVEffect2");
const int ShaderIDs::RimColor = Engine::Shader::PropertyToID("_RimColor");
const int ShaderIDs::RimMainColor = Engine::Shader::PropertyToID("_RimMainColor");
const int ShaderIDs::RimInnerColor = Engine::Shader::PropertyToID("_RimInnerColor");
const int ShaderIDs::RimParam = Engine::Shader::PropertyToID("_RimParam");
const int ShaderIDs::DissolveFactor = Engine::Shader::PropertyToID("_DissolveFactor");
const int ShaderIDs::DirDissolveClipPlane = Engine::Shader::PropertyToID("_DirDissolveClipPlane");
const int ShaderIDs::DirDissolveColorType = Engine::Shader::PropertyToID("_DirDissolveColorType");
const int ShaderIDs::DirDissolveParams = Engine::Shader::PropertyToID("_DirDissolveParams");
const int ShaderIDs::DirDissolveTexture = Engine::Shader::PropertyToID("_DirDissolveTexture");
// Spelled without an underscore before ST, so it is a property of its own, and setting
// DirDissolveTexture by its id does not write it.
const int ShaderIDs::DirDissolveTextureST = Engine::Shader::PropertyToID("_DirDissolveTextureST");
const int ShaderIDs::NormalColor = Engine::Shader::PropertyToID("_NormalColor");
const int ShaderIDs::WaveDistanceFactor = Engine::Shader::PropertyToID("_WaveDistanceFactor");
const int ShaderIDs::WaveTimeFactor = Engine::Shader::PropertyToID("_WaveTimeFactor");
const int ShaderIDs::WaveTotalFactor = Engine::Shader::PropertyToID("_WaveTotalFactor");
const int ShaderIDs::WaveWidth = Engine::Shader::PropertyToID("_WaveWidth");
const int ShaderIDs::CurWaveDis = Engine::Shader::PropertyToID("_CurWaveDis");
const int ShaderIDs::DistortTimeFactor = Engine::Shader::PropertyToID("_DistortTimeFactor");
const int ShaderIDs::DistortStrength = Engine::Shader::PropertyToID("_DistortStrength");
const int ShaderIDs::DistortBlurSize = Engine::Shader::PropertyToID("_DistortBlurSize");
const int ShaderIDs::DistortNoiseTex = Engine::Shader::PropertyToID("_DistortNoiseTex");
const int ShaderIDs::HSBPreColor = Engine::Shader::PropertyToID("_HSBPreColor");
const int ShaderIDs::HSBPow = Engine::Shader::PropertyToID("_HSBPow");
// The three unnumbered names and the nine numbered ones below are twelve separate properties.
// Writing _CMR leaves _CMR1, _CMR2 and _CMR3 as they were, so code has to set the form that its
// shader reads.
const int ShaderIDs::CMR = Engine::Shader::PropertyToID("_CMR");
const int ShaderIDs::CMG = Engine::Shader::PropertyToID("_CMG");
const int ShaderIDs::CMB = Engine::Shader::PropertyToID("_CMB");
const int ShaderIDs::CMR1 = Engine::Shader::PropertyToID("_CMR1");
const int ShaderIDs::CMR2 = Engine::Shader::PropertyToID("_CMR2");
const int ShaderIDs::CMR3 = Engine::Shader::PropertyToID("_CMR3");
const int ShaderIDs::CMG1 = Engine::Shader::PropertyToID("_CMG1");
const int ShaderIDs::CMG2 = Engine::Shader::PropertyToID("_CMG2");
const int ShaderIDs::CMG3 = Engine::Shader::PropertyToID("_CMG3");
const int ShaderIDs::CMB1 = Engine::Shader::PropertyToID("_CMB1");
const int ShaderIDs::CMB2 = Engine::Shader::PropertyToID("_CMB2");
const int ShaderIDs::CMB3 = Engine::Shader::PropertyToID("_CMB3");
const int ShaderIDs::RainRippleTex = Engine::Shader::PropertyToID("_RainRippleTex");
const int ShaderIDs::RainWaveTex = Engine::Shader::PropertyToID("_RainWaveTex");
const int ShaderIDs::RainWaveSpeed = Engine::Shader::PropertyToID("_RainWaveSpeed");
const int ShaderIDs::RainWaveScale = Engine::Shader::PropertyToID("_RainWaveScale");
const int ShaderIDs::RainParams = Engine::Shader::PropertyToID("_RainParams");
// Set by RenderPostProcess::CheckRedrawDepthTexture only when the depth is drawn again. It can
// therefore lag behind the current camera and must be used together with the kept depth texture.
const int ShaderIDs::LastViewMatrix = Engine::Shader::PropertyToID("_LastViewMatrix");
const int ShaderIDs::PlayerPosition = Engine::Shader::PropertyToID("_PlayerPosition");
const int ShaderIDs::GrassAnimMaxDistance = Engine::Shader::PropertyToID("_GrassAnimMaxDistance");

}  // namespace QVGame
