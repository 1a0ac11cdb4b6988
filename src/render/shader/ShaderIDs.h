/*
 * Gives C++ code integer handles for shader properties, so a value can be set without passing its
 * name at each call. ShaderManager hands some of them to the engine's global setters for the scene
 * colour and the shared textures, and ShadowManager hands over others when it publishes its light
 * matrices, positions and depth textures. The members are declared here without values, so they
 * cannot serve as case labels or array sizes, and a static initialiser in another source file must
 * not rely on them being set.
 */
#pragma once
// The shader property ids that the renderer, the models, the effects and the maps set, each
// computed once from its name: an underscore followed by the field's name, but for the full-screen
// temporary and the two model effect controls.
#include "base/Annotate.h"

namespace QVGame {

class ShaderIDs {
public:
    static const int MainTex;
    static const int BloomTex;
    static const int BloomTex2;
    static const int UpTex;
    static const int CameraColorTexture;
    static const int CameraDepthTexture;
    static const int ClipPanel;
    // The spelling belongs to the property name, which is the field name after an underscore:
    // "_GlobalDefromTex". Renaming the field and its text here alone would address a different
    // property.
    static const int GlobalDefromTex;
    static const int GlobalStoneTex;
    static const int DissolveTex;
    static const int PostProcessFullScreenTempRT;
    static const int MainColorArray_Num;
    static const int MainColorArray;
    static const int EmissionColorAddArray_Num;
    static const int EmissionColorAddArray;
    static const int EmissionColorMulArray_Num;
    static const int EmissionColorMulArray;
    static const int AmplitudeParamArray_Num;
    static const int AmplitudeParamArray;
    static const int LightDepthTextureL1;
    // ShadowManager binds the level 2 shadow map itself here, and its blur target to the L2a
    // property below. Both are bound to null when level 2 gives up its textures.
    static const int LightDepthTextureL2b;
    static const int LightDepthTextureL2a;
    // Projection times world-to-camera, in that order, so a receiver can multiply a world position
    // by it directly.
    static const int LightViewProjectionL1;
    static const int LightViewProjectionL2;
    static const int LightPositionL1;
    static const int LightPositionL2;
    // A vector, not a single number: x is the far clip distance of the level 1 camera and y its
    // reciprocal, so a distance of 50 gives (50, 0.02, 0, 0).
    static const int LightFarReciprocal;
    static const int GroundLightDirection;
    static const int GlobalLightDirection;
    static const int SceneModelAmbient;
    static const int SceneModelLightColor;
    static const int ShadowColor;
    static const int LightmapInBlack;
    static const int LightmapOutBlack;
    static const int LightmapInWhite;
    static const int LightmapOutWhite;
    static const int LightmapGamma;
    static const int LightmapColorScale;
    static const int LightmapColorAdd;
    static const int FogParams;
    static const int FogColor;
    static const int ShadowStencilComp;
    static const int ShadowStencil;
    static const int ShadowStencilOp;
    static const int ShadowStencilReadMask;
    static const int StencilComp;
    static const int Stencil;
    static const int StencilOp;
    static const int StencilReadMask;
    static const int StencilShadowXZScale;
    static const int WorldToStencilShadowLocal;
    static const int StencilShadowLocalToWorld;
    static const int UIPerspective0;
    static const int UIPerspective1;
    static const int RealtimeShadowBlurRadius;
    static const int RealtimeShadowParams0;
    static const int RealtimeShadowParams1;
    static const int SceneMaxBloomLimit;
    static const int PreFrameProjView2;
    static const int PreFrameProjView1;
    static const int CurInvFrameProjView;
    static const int UIUberTex;
    static const int UIUberTex2;
    static const int AlphaToMask;
    // ShaderManager::GetRealGlobalColor reads the same property by the text "_SceneColor", so the
    // two must stay in step.
    static const int SceneColor;
    static const int HighLightColor;
    static const int HighLightParams;
    static const int ModelEffectCtrl1;
    static const int ModelEffectCtrl2;
    static const int RimColor;
    static const int RimMainColor;
    static const int RimInnerColor;
    static const int RimParam;
    static const int DissolveFactor;
    static const int DirDissolveClipPlane;
    static const int DirDissolveColorType;
    static const int DirDissolveParams;
    static const int DirDissolveTexture;
    static const int DirDissolveTextureST;
    static const int NormalColor;
    static const int WaveDistanceFactor;
    static const int WaveTimeFactor;
    static const int WaveTotalFactor;
    static const int WaveWidth;
    static const int CurWaveDis;
    static const int DistortTimeFactor;
    static const int DistortStrength;
    static const int DistortBlurSize;
    // Filled from DistortTex.png by ShaderManager::InitGlobalSamplers; the property and file names
    // differ.
    static const int DistortNoiseTex;
    static const int HSBPreColor;
    static const int HSBPow;
    static const int CMR;
    static const int CMG;
    static const int CMB;
    static const int CMR1;
    static const int CMR2;
    static const int CMR3;
    static const int CMG1;
    static const int CMG2;
    static const int CMG3;
    static const int CMB1;
    static const int CMB2;
    static const int CMB3;
    static const int RainRippleTex;
    static const int RainWaveTex;
    static const int RainWaveSpeed;
    static const int RainWaveScale;
    static const int RainParams;
    static const int LastViewMatrix;
    static const int PlayerPosition;
    static const int GrassAnimMaxDistance;
};

}  // namespace QVGame
