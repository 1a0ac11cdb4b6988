// A model surface inside the UI (see QVUiModel.glsl), blending by "_SrcBlend" and "_DstBlend".
Shader "Hidden/QV/ModelBaseStencilShadow"
Tags RenderType=Opaque Queue=Geometry
Property _Color Color 1 1 1 1
Property _MainTex Texture white
Property _GlobalLightDirection Vector 0.3 0.8 -0.5 0
Property _SceneModelLightColor Color 1 1 1 1
Property _SceneModelAmbient Color 0.3 0.3 0.3 1
Property _ClipBox Vector -100000 -100000 100000 100000
Property _ClipOpen Vector 0 0 0 0
Property _UiTintColor Color 1 1 1 1
Property _SrcBlend Float 5
Property _DstBlend Float 10
SubShader 100
  Pass "Forward"
    Blend [_SrcBlend] [_DstBlend]
    GLSL
#include "QVCommon.glsl"
#include "QVUiModel.glsl"
    ENDGLSL
