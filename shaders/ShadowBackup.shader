// Keeps what the scene's shadow camera drew before the characters are added over it: a plain
// copy of "_MainTex" at full precision.
Shader "Hidden/QV/ShadowBackup"
Property _MainTex Texture white
SubShader 0
  Pass
    Cull Off
    ZWrite Off
    ZTest Always
    GLSL
QV_VARYING vec2 v_uv;
uniform highp sampler2D _MainTex;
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
