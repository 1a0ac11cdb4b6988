// The fragment side shared by the model shaders (QV/ModelBase, QV/ModelHair and the GPU-skinned
// one, whose status effects call the pieces below): the main texture times "_Color" and the vertex colour, the three-region dye, the
// lights and every material effect that ModelShaderEffect switches. A shader includes it after
// QVCommon.glsl and calls qvModelShade from its fragment main.
//
// Lights: the scene's model light ("_GlobalLightDirection" towards it, "_SceneModelLightColor")
// over "_SceneModelAmbient" and the trilight ambient of the render settings, plus the display
// light of a PBR set-up ("_MainLightDir", "_MainLightColor"; black when none is published).
// Both direct lights are multiplied by QV_MODEL_SHADOW(world), 1 unless a shadow include
// defines it before this file.
// Dye: the channels r, g, b of "_DyeMaskTex" (black: none) weight the colour matrices of dyes
// 1, 2 and 3 (rows "_CMRk", "_CMGk", "_CMBk", identity by default).
// Effects, under BRIEF_VARIANTS, each while its switch ("_BVGray", "_BVStone", "_BVDissolve",
// "_BVDirDissolve") is above 0: gray; stone (gray times "_GlobalStoneTex" in a stone tint);
// dissolve (a value noise of the texture coordinates times the red of "_DissolveTex" below
// "_DissolveFactor" is cut, with an edge of "_DissolveColor"); directional dissolve (what lies
// behind "_DirDissolveClipPlane" is cut, ragged by "_DirDissolveTexture" through
// "_DirDissolveTextureST"; "_DirDissolveParams" x edge width, y raggedness, z edge
// brightness, w alpha away from the edge; the edge colour is "_DirDissolveColorType").
// RIM: the colour times "_RimMainColor", plus "_RimColor" towards the silhouette (fresnel of
// power "_RimParam".x, strength y) and "_RimInnerColor" inside it (strength z).
// HIGH_LIGHT_ON: "_HighLightColor" times (x - n.v)^y of "_HighLightParams".
// FLOW_ON: "_FlowTex" scrolled by "_FlowSpeed" (uv per second), times "_FlowColor", added.
// IS_UI (a model shown inside a UI panel): cut to "_ClipBox" (world x, y) while "_ClipOpen".y
// is 1, and faded by "_UiTintColor".
#ifndef QV_MODEL_GLSL
#define QV_MODEL_GLSL
#ifndef QV_MODEL_SHADOW
#define QV_MODEL_SHADOW(world) 1.0
#endif
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _GlobalLightDirection;
uniform vec4 _SceneModelLightColor;
uniform vec4 _SceneModelAmbient;
uniform vec4 qv_AmbientSky;
uniform vec4 qv_AmbientEquator;
uniform vec4 qv_AmbientGround;
uniform vec4 _MainLightDir;
uniform vec4 _MainLightColor;
uniform sampler2D _DyeMaskTex;
uniform vec4 _CMR1, _CMG1, _CMB1, _CMR2, _CMG2, _CMB2, _CMR3, _CMG3, _CMB3;
uniform float _BVGray, _BVStone, _BVDissolve, _BVDirDissolve;
uniform sampler2D _GlobalStoneTex;
uniform sampler2D _DissolveTex;
uniform float _DissolveFactor;
uniform vec4 _DissolveColor;
uniform vec4 _DirDissolveClipPlane;
uniform vec4 _DirDissolveColorType;
uniform vec4 _DirDissolveParams;
uniform sampler2D _DirDissolveTexture;
uniform vec4 _DirDissolveTextureST;
uniform vec4 _RimColor, _RimInnerColor, _RimMainColor, _RimParam;
uniform vec4 _HighLightColor, _HighLightParams;
uniform sampler2D _FlowTex;
uniform vec4 _FlowSpeed;
uniform vec4 _FlowColor;
uniform vec4 _ClipBox, _ClipOpen, _UiTintColor;
#ifdef QV_FRAGMENT
vec3 qvModelDye(vec3 c, vec2 uv) {
    vec3 m = texture(_DyeMaskTex, uv).rgb;
    vec3 d1 = vec3(dot(_CMR1.xyz, c), dot(_CMG1.xyz, c), dot(_CMB1.xyz, c));
    vec3 d2 = vec3(dot(_CMR2.xyz, c), dot(_CMG2.xyz, c), dot(_CMB2.xyz, c));
    vec3 d3 = vec3(dot(_CMR3.xyz, c), dot(_CMG3.xyz, c), dot(_CMB3.xyz, c));
    float rest = 1.0 - clamp(m.r + m.g + m.b, 0.0, 1.0);
    return c * rest + d1 * m.r + d2 * m.g + d3 * m.b;
}

float qvModelLuma(vec3 c) {
    return dot(c, vec3(0.299, 0.587, 0.114));
}

// Stone: the gray of the colour on "_GlobalStoneTex" in a stone tint.
vec3 qvModelStone(vec3 c, vec2 uv) {
    return qvModelLuma(c) * texture(_GlobalStoneTex, uv).rgb * vec3(0.85, 0.78, 0.66);
}

float qvModelNoise(vec2 p) {
    vec2 i = floor(p), f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    vec4 h = fract(sin(vec4(dot(i, vec2(127.1, 311.7)), dot(i + vec2(1, 0), vec2(127.1, 311.7)),
                            dot(i + vec2(0, 1), vec2(127.1, 311.7)),
                            dot(i + vec2(1, 1), vec2(127.1, 311.7)))) * 43758.547);
    return mix(mix(h.x, h.y, u.x), mix(h.z, h.w, u.x), u.y);
}

// The dissolve pattern at uv: what lies below "_DissolveFactor" is cut away.
float qvModelDissolvePattern(vec2 uv) {
    return qvModelNoise(uv * 10.0) * texture(_DissolveTex, uv).r;
}

vec3 qvModelLight(vec3 n, vec3 world) {
    // Looked up a little off the surface along its normal, so that lit faces at a grazing
    // angle to the light do not shadow themselves in stripes.
    float shadow = QV_MODEL_SHADOW(world + n * 0.04);
    vec3 ambient = _SceneModelAmbient.rgb +
                   (n.y > 0.0 ? mix(qv_AmbientEquator.rgb, qv_AmbientSky.rgb, n.y)
                              : mix(qv_AmbientEquator.rgb, qv_AmbientGround.rgb, -n.y));
    float scene = max(dot(n, normalize(_GlobalLightDirection.xyz + vec3(0.0, 1e-6, 0.0))), 0.0);
    float display = max(dot(n, _MainLightDir.xyz), 0.0);
    return ambient + (_SceneModelLightColor.rgb * scene + _MainLightColor.rgb * display) * shadow;
}

// uv: the main texture's coordinates before "_MainTex_ST"; normal and world in world space;
// extraLight is added to the lights (the skin and hair terms of the display shaders).
vec4 qvModelShade(vec2 uv, vec3 normal, vec3 world, vec4 vertexColor, vec3 extraLight) {
#ifdef IS_UI
    if (_ClipOpen.y > 0.5 && (world.x < _ClipBox.x || world.y < _ClipBox.y ||
                              world.x > _ClipBox.z || world.y > _ClipBox.w))
        discard;
    vertexColor *= _UiTintColor;
#endif
    vec3 n = normalize(normal);
    vec3 v = normalize(qv_WorldSpaceCameraPos - world);
    float nv = clamp(dot(n, v), 0.0, 1.0);
    vec4 albedo = texture(_MainTex, uv * _MainTex_ST.xy + _MainTex_ST.zw) * _Color;
    albedo *= vertexColor;
    albedo.rgb = qvModelDye(albedo.rgb, uv);
    vec3 emission = vec3(0.0);
#ifdef BRIEF_VARIANTS
    if (_BVStone > 0.0)
        albedo.rgb = qvModelStone(albedo.rgb, uv);
    else if (_BVGray > 0.0)
        albedo.rgb = vec3(qvModelLuma(albedo.rgb));
    if (_BVDissolve > 0.0) {
        float noise = qvModelDissolvePattern(uv);
        if (noise < _DissolveFactor) discard;
        emission += _DissolveColor.rgb * step(noise, _DissolveFactor + 0.06);
    }
    if (_BVDirDissolve > 0.0) {
        vec2 duv = uv * _DirDissolveTextureST.xy + _DirDissolveTextureST.zw;
        float ragged = (texture(_DirDissolveTexture, duv).r - 0.5) * _DirDissolveParams.y;
        float s = dot(_DirDissolveClipPlane.xyz, world) - _DirDissolveClipPlane.w + ragged;
        if (s < 0.0) discard;
        float edge = max(_DirDissolveParams.x, 1e-4);
        emission += _DirDissolveColorType.rgb * _DirDissolveParams.z * (1.0 - step(edge, s));
        albedo.a *= mix(_DirDissolveParams.w, 1.0, clamp(s / (4.0 * edge), 0.0, 1.0));
    }
#endif
    vec3 color = albedo.rgb * (qvModelLight(n, world) + extraLight);
#ifdef RIM
    float fresnel = pow(1.0 - nv, max(_RimParam.x, 0.01)) * _RimParam.y;
    color = color * _RimMainColor.rgb + _RimColor.rgb * fresnel +
            _RimInnerColor.rgb * (1.0 - fresnel) * _RimParam.z;
#endif
#ifdef HIGH_LIGHT_ON
    color += _HighLightColor.rgb *
             pow(clamp(_HighLightParams.x - nv, 0.0, 1.0), max(_HighLightParams.y, 0.01));
#endif
#ifdef FLOW_ON
    color += texture(_FlowTex, uv + _FlowSpeed.xy * qv_Time.y).rgb * _FlowColor.rgb;
#endif
    return vec4(color + emission, albedo.a);
}
#endif
#endif
