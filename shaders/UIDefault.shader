// What the UI draws: "_MainTex" times the vertex colour, blended over what is there, cut to
// "_ClipBox" (world x min, y min, x max, y max) while "_ClipOpen".y is 1, and tested against or
// written into the stencil of the masks by the "_Stencil" values. With "_ColorMask" 0 (a mask's
// shape) only what is at least half opaque reaches the stencil.
Shader "QV/UI/Default"
Tags RenderType=Transparent Queue=Transparent
Property _MainTex Texture white
Property _ClipBox Vector -100000 -100000 100000 100000
Property _ClipOpen Vector 0 0 0 0
Property _Stencil Float 0
Property _StencilComp Float 8
Property _StencilOp Float 0
Property _StencilReadMask Float 255
Property _StencilWriteMask Float 255
Property _ColorMask Float 15
SubShader 100
  Pass
    Blend SrcAlpha OneMinusSrcAlpha
    ZWrite Off
    ZTest Always
    Cull Off
    Stencil Ref [_Stencil] Comp [_StencilComp] Pass [_StencilOp] ReadMask [_StencilReadMask] WriteMask [_StencilWriteMask]
    ColorMask [_ColorMask]
    GLSL
#include "QVCommon.glsl"
QV_VARYING vec2 v_uv;
QV_VARYING vec4 v_color;
QV_VARYING vec2 v_world;
uniform sampler2D _MainTex;
uniform vec4 _ClipBox;
uniform vec4 _ClipOpen;
uniform float _ColorMask;
#ifdef QV_VERTEX
void main() {
    v_uv = qv_UV;
    v_color = qv_InstanceColor * qv_VertexColor;
    vec4 world = qv_ObjectToWorld * vec4(qv_Position, 1.0);
    v_world = world.xy;
    gl_Position = qv_MatrixVP * world;
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    if (_ClipOpen.y > 0.5 && (v_world.x < _ClipBox.x || v_world.y < _ClipBox.y ||
                              v_world.x > _ClipBox.z || v_world.y > _ClipBox.w))
        discard;
    fragColor = texture(_MainTex, v_uv) * v_color;
    if (_ColorMask < 0.5 && fragColor.a < 0.5) discard;
}
#endif
    ENDGLSL
