// Skinning from a baked bone-matrix texture, and the surface of skinned characters: the model
// shaders' lights and effect pieces (QVModel.glsl) under the player's switches.
//
// Texture layout: each bone's matrix takes three texels (its upper three rows), a frame takes
// 3 x bones texels in bone order, frame f of a clip starts f x that many texels after the
// clip's pixel segmentation, and texel indices run along rows of the width rounded down to a
// multiple of 3. "_GPUSkinning_TextureSize_NumPixelsPerFrame" is (width, height, texels a
// frame, rounded width); the frame vectors are (frame, segmentation, cross-fade blend, frame
// blend). "_BVEffect1" is (dissolve, gray, stone, bone quality), "_BVEffect2" (colour mode,
// blend type: 0 off, 1 cross-fade, 2 towards the next frame).
#include "QVModel.glsl"
uniform vec4 _BVEffect1;
uniform vec4 _BVEffect2;

#ifdef QV_VERTEX
uniform highp sampler2D _GPUSkinning_TextureMatrix;
uniform vec4 _GPUSkinning_TextureSize_NumPixelsPerFrame;
uniform vec4 _GPUSkinning_FrameIndex_PixelSegmentation;
uniform vec4 _GPUSkinning_FrameIndex_PixelSegmentation_Blend_CrossFade;

vec4 QVSkinningTexel(int index) {
    int width = max(int(_GPUSkinning_TextureSize_NumPixelsPerFrame.w + 0.5), 3);
    return texelFetch(_GPUSkinning_TextureMatrix, ivec2(index % width, index / width), 0);
}

mat4 QVSkinningBone(vec4 frame, int bone) {
    int perFrame = int(_GPUSkinning_TextureSize_NumPixelsPerFrame.z + 0.5);
    int at = int(frame.y + 0.5) + int(frame.x + 0.5) * perFrame + bone * 3;
    vec4 r0 = QVSkinningTexel(at);
    vec4 r1 = QVSkinningTexel(at + 1);
    vec4 r2 = QVSkinningTexel(at + 2);
    return mat4(vec4(r0.x, r1.x, r2.x, 0.0), vec4(r0.y, r1.y, r2.y, 0.0),
                vec4(r0.z, r1.z, r2.z, 0.0), vec4(r0.w, r1.w, r2.w, 1.0));
}

// The bones' blend for one frame; up to the quality's number of bones, their weights scaled
// to add up to 1.
mat4 QVSkinningMatrix(vec4 frame) {
    int count = clamp(int(_BVEffect1.w + 0.5), 2, 4);
    mat4 m = mat4(0.0);
    float total = 0.0;
    for (int i = 0; i < 4; ++i) {
        if (i >= count) break;
        float w = qv_BoneWeights[i];
        if (w <= 0.0) continue;
        m += QVSkinningBone(frame, int(qv_BoneIndices[i] + 0.5)) * w;
        total += w;
    }
    return total > 0.0 ? m * (1.0 / total) : mat4(1.0);
}

// The object-space skinning matrix of this vertex, with the cross-fade or the step towards
// the next frame blended in.
mat4 QVSkinningObjectMatrix() {
    vec4 frame = _GPUSkinning_FrameIndex_PixelSegmentation;
    mat4 m = QVSkinningMatrix(frame);
    int blend = int(_BVEffect2.y + 0.5);
    if (blend == 1) {
        vec4 previous = _GPUSkinning_FrameIndex_PixelSegmentation_Blend_CrossFade;
        m = m * previous.z + QVSkinningMatrix(previous) * (1.0 - previous.z);
    } else if (blend == 2) {
        vec4 next = vec4(frame.x + 1.0, frame.yzw);
        m = m * frame.w + QVSkinningMatrix(next) * (1.0 - frame.w);
    }
    return m;
}
#endif

#ifdef QV_FRAGMENT
uniform vec4 _NormalColor;

// The lit surface of a character, with the status effects of "_BVEffect1" and "_BVEffect2":
// dissolve cuts away texels as the factor rises, gray and stone take the luminance (stone on
// its texture), colour modes 1.5 multiply, 2.5 add and 3.5 set the alpha of "_NormalColor".
vec4 QVSkinningSurface(vec4 albedo, vec3 normal, vec3 world, vec2 uv) {
    vec3 n = normalize(normal);
#ifdef IS_UI
    if (_ClipOpen.y > 0.5 && (world.x < _ClipBox.x || world.y < _ClipBox.y ||
                              world.x > _ClipBox.z || world.y > _ClipBox.w))
        discard;
    albedo *= _UiTintColor;
#endif
    if (_BVEffect1.x > 0.5 && qvModelDissolvePattern(uv) < _DissolveFactor) discard;
    if (_BVEffect1.z > 0.5)
        albedo.rgb = qvModelStone(albedo.rgb, uv);
    else if (_BVEffect1.y > 0.5)
        albedo.rgb = vec3(qvModelLuma(albedo.rgb));
    vec3 color = albedo.rgb * qvModelLight(n, world);
    float alpha = albedo.a;
    if (abs(_BVEffect2.x - 1.5) < 0.25) color *= _NormalColor.rgb;
    else if (abs(_BVEffect2.x - 2.5) < 0.25) color += _NormalColor.rgb;
    else if (abs(_BVEffect2.x - 3.5) < 0.25) alpha *= _NormalColor.a;
#ifdef RIM
    vec3 view = normalize(qv_WorldSpaceCameraPos - world);
    float rim = pow(1.0 - max(dot(n, view), 0.0), max(_RimParam.y, 0.01)) * _RimParam.z;
    color += _RimColor.rgb * rim;
#endif
#ifdef HIGH_LIGHT_ON
    color += _HighLightParams.rgb * _HighLightColor.x;
#endif
    return vec4(color, alpha);
}
#endif
