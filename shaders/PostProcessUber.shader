// The last pass of the scene's frame. It reads the processed frame from "_MainTex" when blitted,
// or from "_UIUberTex" when the UI camera draws it (IS_UI_UBER, IS_UI_UBER_SWAP_Y), and adds
// what the steps switched on: the bloom ("_BloomTex" times "_BloomIntensity"), the distortion
// (a ripple of "_DistortStrength" at "_DistortTimeFactor", mixed in by "_DistortBlurSize") and
// the water wave (a ring "_WaveWidth" wide at "_CurWaveDis" from the centre). Drawn with the
// full-screen triangle, whose corners are already in clip space.
Shader "Hidden/QV/PostProcess/Uber"
Tags RenderType=Opaque Queue=Geometry
Property _MainTex Texture black
Property _UIUberTex Texture black
Property _BloomTex Texture black
Property _BloomIntensity Float 1
Property _DistortTimeFactor Float 0.2
Property _DistortStrength Float 0.01
Property _DistortBlurSize Float 0.92
Property _WaveDistanceFactor Float 60
Property _WaveTimeFactor Float -30
Property _WaveTotalFactor Float 1
Property _WaveWidth Float 0.5
Property _CurWaveDis Float 0
SubShader 0
  Pass
    Cull Off
    ZWrite Off
    ZTest Always
    multi_compile _ IS_UI_UBER
    multi_compile _ IS_UI_UBER_SWAP_Y
    multi_compile _ BLOOM
    multi_compile _ DISTORT
    multi_compile _ WATERWAVE
    GLSL
QV_VARYING vec2 v_uv;
uniform sampler2D _MainTex;
uniform sampler2D _UIUberTex;
uniform sampler2D _BloomTex;
uniform float _BloomIntensity;
uniform float _DistortTimeFactor;
uniform float _DistortStrength;
uniform float _DistortBlurSize;
uniform float _WaveDistanceFactor;
uniform float _WaveTimeFactor;
uniform float _WaveTotalFactor;
uniform float _WaveWidth;
uniform float _CurWaveDis;
#ifdef QV_VERTEX
void main() {
    v_uv = qv_Position.xy * 0.5 + 0.5;
    gl_Position = vec4(qv_Position.xy, 0.0, 1.0);
}
#endif
#ifdef QV_FRAGMENT
out vec4 fragColor;
vec4 Frame(vec2 uv) {
#if defined(IS_UI_UBER) || defined(IS_UI_UBER_SWAP_Y)
    return texture(_UIUberTex, uv);
#else
    return texture(_MainTex, uv);
#endif
}
void main() {
    vec2 uv = v_uv;
#ifdef WATERWAVE
    vec2 aspect = vec2(qv_ScreenParams.x / qv_ScreenParams.y, 1.0);
    vec2 toPixel = (uv - 0.5) * aspect;
    float d = length(toPixel);
    float ring = clamp(1.0 - abs(d - _CurWaveDis) / max(_WaveWidth, 0.0001), 0.0, 1.0);
    float wave = sin(d * _WaveDistanceFactor + qv_Time.y * _WaveTimeFactor);
    uv += normalize(toPixel + 1e-6) / aspect * wave * ring * 0.03 * _WaveTotalFactor;
#endif
    vec4 color = Frame(uv);
#ifdef DISTORT
    float t = qv_Time.y * _DistortTimeFactor;
    vec2 ripple = vec2(sin(uv.y * 60.0 + t * 6.2832), cos(uv.x * 60.0 + t * 6.2832));
    color = mix(color, Frame(uv + ripple * _DistortStrength), _DistortBlurSize);
#endif
#ifdef BLOOM
    color.rgb += texture(_BloomTex, v_uv).rgb * _BloomIntensity;
#endif
    fragColor = vec4(color.rgb, 1.0);
}
#endif
    ENDGLSL
