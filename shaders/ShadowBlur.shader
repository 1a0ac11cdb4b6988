// One direction of the level-2 shadow blur: five taps of "_MainTex" along "offsets" (a global
// the shadow buffer sets to two texels across, then two texels up), weighted by a binomial.
Shader "Hidden/QV/ShadowBlur"
Property _MainTex Texture white
SubShader 0
  Pass
    Cull Off
    ZWrite Off
    ZTest Always
    GLSL
QV_VARYING vec2 v_uv;
uniform highp sampler2D _MainTex;
uniform vec4 offsets;
#ifdef QV_VERTEX
void main() {
    v_uv = qv_Position.xy * 0.5 + 0.5;
    gl_Position = vec4(qv_Position.xy, 0.0, 1.0);
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    highp vec2 o = offsets.xy;
    highp vec4 sum = texture(_MainTex, v_uv) * 6.0;
    sum += (texture(_MainTex, v_uv + o) + texture(_MainTex, v_uv - o)) * 4.0;
    sum += texture(_MainTex, v_uv + 2.0 * o) + texture(_MainTex, v_uv - 2.0 * o);
    fragColor = sum / 16.0;
}
#endif
    ENDGLSL
