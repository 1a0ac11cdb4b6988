// Shadow casting and receiving for the client's two shadow levels.
//
// Receiving: include this file, multi_compile "_ ____QV_SHADOW_OFF" and "_ _QV_SHADOW_SCENE",
// and scale the lit colour by QVShadowTint(worldPosition). Level 1 ("_LightDepthTextureL1",
// "_LightViewProjectionL1") holds the light's depth of what stands near the view; level 2
// ("_LightDepthTextureL2b", "_LightViewProjectionL2") holds the blurred depth and squared depth
// of the scene, read as a variance map so that its edges are soft.
//
// Casting: the shadow cameras draw with replacement shaders chosen by the "RenderType" tag:
// level 1 draws Opaque, TransparentCutout and Character, level 2a the scene (Opaque, and
// TransparentCutout unless the map is the optimised kind), level 2b the characters. A shader
// whose vertices the replacement cannot reproduce (skinning, bending) carries its own passes
// tagged LightMode=ShadowCaster and named "QVShadowCasterL1" and "QVShadowCasterL2"; their
// fragment writes QVShadowCasterL1() or QVShadowCasterL2(). Other cameras skip those passes.
uniform highp mat4 _LightViewProjectionL1;
uniform highp mat4 _LightViewProjectionL2;
uniform highp sampler2D _LightDepthTextureL1;
uniform highp sampler2D _LightDepthTextureL2b;
uniform vec4 _ShadowColor;

#ifdef QV_FRAGMENT
vec4 QVShadowCasterL1() {
    return vec4(gl_FragCoord.z, 0.0, 0.0, 1.0);
}

vec4 QVShadowCasterL2() {
    highp float z = gl_FragCoord.z;
    return vec4(z, z * z, 0.0, 1.0);
}

// The point in the light's map: xy its texture position, z its depth; false outside the map.
bool QVShadowCoord(highp mat4 lightViewProjection, highp vec3 world, out highp vec3 p) {
    highp vec4 c = lightViewProjection * vec4(world, 1.0);
    p = c.xyz / c.w * 0.5 + 0.5;
    return all(greaterThanEqual(p, vec3(0.0))) && all(lessThanEqual(p, vec3(1.0)));
}

// The level-1 map at a point: 1 lit, 0 in shadow, four taps.
float QVShadowLookupL1(highp vec3 world) {
    highp vec3 p;
    if (!QVShadowCoord(_LightViewProjectionL1, world, p)) return 1.0;
    highp vec2 texel = 1.0 / vec2(textureSize(_LightDepthTextureL1, 0));
    float lit = 0.0;
    for (int i = 0; i < 4; ++i) {
        highp vec2 o = (vec2(float(i & 1), float(i >> 1)) - 0.5) * texel;
        lit += step(p.z - 0.002, texture(_LightDepthTextureL1, p.xy + o).r);
    }
    return lit * 0.25;
}

float QVShadowL1(highp vec3 world) {
#ifdef ____QV_SHADOW_OFF
    return 1.0;
#else
    return QVShadowLookupL1(world);
#endif
}

float QVShadowL2(highp vec3 world) {
#ifdef _QV_SHADOW_SCENE
    highp vec3 p;
    if (!QVShadowCoord(_LightViewProjectionL2, world, p)) return 1.0;
    highp vec2 m = texture(_LightDepthTextureL2b, p.xy).rg;
    highp float d = p.z - 0.001;
    if (d <= m.x) return 1.0;
    highp float variance = max(m.y - m.x * m.x, 0.00002);
    highp float t = d - m.x;
    float pmax = float(variance / (variance + t * t));
    // Cuts the light that bleeds through overlapping casters.
    return clamp((pmax - 0.3) / 0.7, 0.0, 1.0);
#else
    return 1.0;
#endif
}

float QVShadowFactor(highp vec3 world) {
    return min(QVShadowL1(world), QVShadowL2(world));
}

// The shadow on a model surface. In the scene both levels; inside the UI (IS_UI) the scene's
// maps do not apply, and the model is shaded only by its own self shadow, whose caster sets
// the level-1 values on the material and switches _QV_MODEL_SELF_SHADOW (UI_SELF_SHADOW for
// the GPU-skinned shader) on.
float QVModelShadowFactor(highp vec3 world) {
#if defined(IS_UI) && (defined(_QV_MODEL_SELF_SHADOW) || defined(UI_SELF_SHADOW))
    // "_ShadowColor" is the caster's: 1 - its alpha, how much direct light a shadow leaves.
    return mix(_ShadowColor.r, 1.0, QVShadowLookupL1(world));
#elif defined(IS_UI)
    return 1.0;
#else
    return QVShadowFactor(world);
#endif
}

// The map's shadow colour where the point is in shadow, white where it is lit.
vec3 QVShadowTint(highp vec3 world) {
    return mix(_ShadowColor.rgb, vec3(1.0), QVShadowFactor(world));
}
#endif
