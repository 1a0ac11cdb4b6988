#pragma once
// Our plain-text shader format, read line by line ("//" starts a comment):
//
//   Shader "QV/Unlit/Color"
//   Tags RenderType=Opaque Queue=Geometry       (shader tags; after SubShader, its own)
//   Property _Color Color 1 1 1 1                (Float v | Vector x y z w | Color r g b a |
//                                                 Texture white|black)
//   SubShader 200                                (its level of detail)
//     Cull Back | Front | Off | [_Cull]          (state before the first Pass applies to all)
//     Pass "Forward"
//       ZWrite On | Off   ZTest LEqual | ...   Blend SrcAlpha OneMinusSrcAlpha | Off
//       Stencil Ref 1 Comp Equal Pass Keep ReadMask 255 WriteMask 255
//       ColorMask RGBA | 0
//       multi_compile _ FOG_ON FOG_HEIGHT
//       GLSL
//         ... GLSL ES 3.00, both stages, split by QV_VERTEX and QV_FRAGMENT ...
//       ENDGLSL
//
// Any state value may be a property in brackets, read from the material when drawing, with
// the numbers of RenderState. A statement `Include "file"` takes that file's statements
// (shared properties and passes). `#include "file"` inside GLSL is resolved by the caller (16 deep
// at most). Damage raises Engine::FormatError naming the line.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "graphics/PropertySet.h"

namespace qv {

// A literal, or the id of the property that gives it (-1: the literal).
struct StateValue {
    int literal = 0;
    int property = -1;
};

struct PassDesc {
    std::string name;
    std::map<std::string, std::string> tags;
    StateValue srcBlend{1}, dstBlend{0}, zwrite{1}, ztest{4}, cull{2}, colorMask{15};
    bool stencil = false;
    StateValue stencilRef{0}, stencilReadMask{255}, stencilWriteMask{255};
    StateValue stencilComp{8}, stencilPass{0}, stencilFail{0}, stencilZFail{0};
    std::vector<std::vector<std::string>> multiCompile;
    std::string code;
};

struct SubShaderDesc {
    int lod = 0;
    std::map<std::string, std::string> tags;
    std::vector<PassDesc> passes;
};

struct PropertyDefault {
    int id;
    PropertySet::Kind kind;
    float v[4];
    std::string texture;
};

struct ShaderDesc {
    std::string name;
    std::map<std::string, std::string> tags;
    std::vector<PropertyDefault> properties;
    std::vector<SubShaderDesc> subShaders;
};

using IncludeResolver = std::function<std::optional<std::string>(const std::string& path)>;

ShaderDesc ParseShader(const std::string& text, const std::string& file,
                       const IncludeResolver& include);
// A "Queue" tag as a number: Background 1000, Geometry 2000, AlphaTest 2450, Transparent 3000,
// Overlay 4000, each with an optional +N or -N; a bare number; the fallback otherwise.
int ParseQueue(const std::string& tag, int fallback);

}  // namespace qv
