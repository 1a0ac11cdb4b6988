// The UI background blur: pass 0 takes the frame with four taps "_DownSampleValue" texels
// apart, passes 1 and 2 blur across and up, five taps spread by 1 + "_DownSampleValue".
Shader "Hidden/QV/ScreenBlur"
Property _MainTex Texture white
Property _DownSampleValue Float 0.5
SubShader 0
  Pass "Down"
    Cull Off
    ZWrite Off
    ZTest Always
    GLSL
QV_VARYING vec2 v_uv;
uniform sampler2D _MainTex;
uniform float _DownSampleValue;
#ifdef QV_VERTEX
void main() {
    v_uv = qv_Position.xy * 0.5 + 0.5;
    gl_Position = vec4(qv_Position.xy, 0.0, 1.0);
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
    vec2 o = texel * _DownSampleValue;
    fragColor = (texture(_MainTex, v_uv + o) + texture(_MainTex, v_uv - o) +
                 texture(_MainTex, v_uv + vec2(o.x, -o.y)) + texture(_MainTex, v_uv + vec2(-o.x, o.y))) * 0.25;
}
#endif
    ENDGLSL
  Pass "Across"
    Cull Off
    ZWrite Off
    ZTest Always
    GLSL
QV_VARYING vec2 v_uv;
uniform sampler2D _MainTex;
uniform float _DownSampleValue;
#ifdef QV_VERTEX
void main() {
    v_uv = qv_Position.xy * 0.5 + 0.5;
    gl_Position = vec4(qv_Position.xy, 0.0, 1.0);
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
    vec2 o = vec2(1.0, 0.0) * texel * (1.0 + _DownSampleValue);
    vec4 sum = texture(_MainTex, v_uv) * 0.4;
    sum += (texture(_MainTex, v_uv + o) + texture(_MainTex, v_uv - o)) * 0.2;
    sum += (texture(_MainTex, v_uv + 2.0 * o) + texture(_MainTex, v_uv - 2.0 * o)) * 0.1;
    fragColor = sum;
}
#endif
    ENDGLSL
  Pass "Up"
    Cull Off
    ZWrite Off
    ZTest Always
    GLSL
QV_VARYING vec2 v_uv;
uniform sampler2D _MainTex;
uniform float _DownSampleValue;
#ifdef QV_VERTEX
void main() {
    v_uv = qv_Position.xy * 0.5 + 0.5;
    gl_Position = vec4(qv_Position.xy, 0.0, 1.0);
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
void main() {
    vec2 texel = 1.0 / vec2(textureSize(_MainTex, 0));
    vec2 o = vec2(0.0, 1.0) * texel * (1.0 + _DownSampleValue);
    vec4 sum = texture(_MainTex, v_uv) * 0.4;
    sum += (texture(_MainTex, v_uv + o) + texture(_MainTex, v_uv - o)) * 0.2;
    sum += (texture(_MainTex, v_uv + 2.0 * o) + texture(_MainTex, v_uv - 2.0 * o)) * 0.1;
    fragColor = sum;
}
#endif
    ENDGLSL
