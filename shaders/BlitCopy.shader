// Copies "_MainTex" over the viewport: drawn with the full-screen triangle, whose corners are
// already in clip space.
Shader "Hidden/QV/BlitCopy"
Tags RenderType=Opaque Queue=Geometry
Property _MainTex Texture white
SubShader 0
  Pass
    Cull Off
    ZWrite Off
    ZTest Always
    GLSL
QV_VARYING vec2 v_uv;
uniform sampler2D _MainTex;
#ifdef QV_VERTEX
void main() {
    v_uv = qv_Position.xy * 0.5 + 0.5;
    gl_Position = vec4(qv_Position.xy, 0.0, 1.0);
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, v_uv);
}
#endif
    ENDGLSL
