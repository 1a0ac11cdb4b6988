/*
 * Keeps a process-wide registry of shaders, global keywords and global property values, and turns
 * a shader's passes into GPU programs as they are asked for. GetProgram reduces the enabled
 * keywords to one choice per multi_compile set and looks that up by a packed number. On a miss,
 * FindProgram looks it up by text and Compile builds it if it is new. A pass that fails to compile
 * is drawn with the built-in error shader. Built-in shaders are parsed on the first lookup,
 * listing or FromSource call.
 */
#include "graphics/Shader.h"

#include <algorithm>
#include <climits>

#include "base/Error.h"
#include "base/Log.h"
#include "graphics/BuiltinShaders.h"
#include "graphics/Texture.h"

namespace Engine {
namespace {

// byName answers Find and may have entries replaced; builtins keeps its own reference to each
// built-in, even when another shader takes over its name.
struct Registry {
    std::map<std::string, Ref<Shader>> byName;
    std::vector<Ref<Shader>> builtins;
    bool builtinsLoaded = false;
    std::set<std::string> keywords;
    qv::PropertySet globals;
    int globalLod = INT_MAX;
};

// Never deleted, so shaders destroyed during static destruction can still use it.
Registry& Reg() {
    static auto* r = new Registry();
    return *r;
}

std::optional<std::string> BuiltinInclude(const std::string& path) {
    for (auto& [name, text] : qv::BuiltinShaderFiles())
        if (name == path) return text;
    return std::nullopt;
}

void LoadBuiltins() {
    auto& r = Reg();
    if (r.builtinsLoaded) return;
    // Set before the loop, so a built-in that fails to parse is logged once and not tried again on
    // every lookup.
    r.builtinsLoaded = true;
    for (auto& [file, text] : qv::BuiltinShaderFiles()) {
        // The size test comes first because the subtraction would wrap around for names shorter
        // than the suffix.
        if (file.size() < 7 || file.compare(file.size() - 7, 7, ".shader") != 0) continue;
        try {
            Ref<Shader> s = Shader::Load(text, file);
            r.builtins.push_back(s);
            // The first built-in of a name wins, and a name already registered is not overwritten.
            if (!r.byName.count(s->name())) r.byName[s->name()] = s;
        } catch (const Error& e) {
            qv::LogError(e.what());
        }
    }
}

// What every pass sees ahead of its own code.
const char* kPrelude = R"(precision highp float;
precision highp int;
uniform mat4 qv_MatrixV;
uniform mat4 qv_MatrixP;
uniform mat4 qv_MatrixVP;
uniform vec4 qv_Time;
uniform vec3 qv_WorldSpaceCameraPos;
uniform vec4 qv_ScreenParams;
#ifdef QV_VERTEX
#define QV_VARYING out
layout(location = 0) in vec3 qv_Position;
layout(location = 1) in vec3 qv_Normal;
layout(location = 2) in vec2 qv_UV;
layout(location = 3) in vec4 qv_VertexColor;
layout(location = 4) in mat4 qv_ObjectToWorld;
layout(location = 8) in vec4 qv_InstanceColor;
layout(location = 9) in vec4 qv_BoneIndices;
layout(location = 10) in vec4 qv_BoneWeights;
#else
#define QV_VARYING in
#endif
)";

}  // namespace

Shader::~Shader() {
    ReleasePrograms();
}

Shader* Shader::Find(const std::string& name) {
    LoadBuiltins();
    auto& r = Reg();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second.Get();
}

// Only parses and names the shader: it is neither registered nor compiled. Includes are resolved
// from the built-in files alone.
Ref<Shader> Shader::Load(const std::string& text, const std::string& file) {
    Ref<Shader> s(new Shader());
    s->desc_ = qv::ParseShader(text, file, BuiltinInclude);
    s->name(s->desc_.name);
    return s;
}

std::vector<Ref<Shader>> Shader::GetBuiltinShaders() {
    LoadBuiltins();
    std::vector<Ref<Shader>> out;
    for (auto& s : Reg().builtins)
        if (s) out.push_back(s);
    return out;
}

Shader* Shader::FromSource(const std::string& text) {
    LoadBuiltins();
    Ref<Shader> s = Load(text, "(source)");
    // Replaces an earlier shader of the same name for later Find calls. If Load throws, this line
    // is not reached and the earlier one stays.
    Reg().byName[s->name()] = s;
    return s.Get();
}

void Shader::OnDestroy() {
    ReleasePrograms();
    auto& r = Reg();
    auto it = r.byName.find(name());
    // The name may by now belong to a newer shader, whose entry must stay.
    if (it != r.byName.end() && it->second.Raw() == this) r.byName.erase(it);
}

// Uses the device only if one exists, so destroying a shader does not create one. Failed variants
// have no program to destroy. byCode_ holds bare pointers to programs owned by variants_, so the
// two must be cleared together.
void Shader::ReleasePrograms() {
    if (auto* d = qv::Device::IfMade())
        for (auto& [key, p] : variants_)
            if (p && !p->failed) d->Destroy(qv::GpuObject::Program, p->id);
    variants_.clear();
    byCode_.clear();
}

// Tests only that some sub-shader fits the LOD limits; nothing is compiled, so a pass may still
// fail later.
bool Shader::isSupported() const {
    return IsAlive() && ActiveSubShader() >= 0;
}

int Shader::maximumLOD() const {
    return maxLod_;
}

void Shader::maximumLOD(int value) {
    // Stored as given; a negative value is read as no limit when a sub-shader is chosen.
    maxLod_ = value;
}

int Shader::globalMaximumLOD() {
    return Reg().globalLod;
}

void Shader::globalMaximumLOD(int value) {
    // Unlike the per-shader limit, a negative value is converted here, so the getter returns
    // INT_MAX for it.
    Reg().globalLod = value < 0 ? INT_MAX : value;
}

// Takes the first sub-shader within the smaller of the two limits, so their order in the source
// matters: with LODs 400 and 200 and a limit of 300 the result is 1. It is -1 when none fits.
int Shader::ActiveSubShader() const {
    int limit = std::min(maxLod_ < 0 ? INT_MAX : maxLod_, Reg().globalLod);
    for (size_t i = 0; i < desc_.subShaders.size(); ++i)
        if (desc_.subShaders[i].lod <= limit) return int(i);
    return -1;
}

// Finds the first sub-shader within the LOD limits whose tag has this value. A sub-shader without
// the tag takes the shader's own, so a tag on the shader applies to each sub-shader that does not
// override it.
int Shader::SubShaderWithTag(const std::string& tag, const std::string& value) const {
    int limit = std::min(maxLod_ < 0 ? INT_MAX : maxLod_, Reg().globalLod);
    for (size_t i = 0; i < desc_.subShaders.size(); ++i) {
        auto& s = desc_.subShaders[i];
        if (s.lod > limit) continue;
        auto it = s.tags.find(tag);
        std::string v = it != s.tags.end()      ? it->second
                        : desc_.tags.count(tag) ? desc_.tags.at(tag)
                                                : std::string();
        if (v == value) return int(i);
    }
    return -1;
}

// The active sub-shader's tag comes before the shader's own, so the answer can change with the LOD
// limits, and renderQueue with it.
std::string Shader::GetTag(const std::string& tag) const {
    int s = ActiveSubShader();
    if (s >= 0) {
        auto& tags = desc_.subShaders[size_t(s)].tags;
        if (auto it = tags.find(tag); it != tags.end()) return it->second;
    }
    auto it = desc_.tags.find(tag);
    return it == desc_.tags.end() ? std::string() : it->second;
}

int Shader::renderQueue() const {
    return qv::ParseQueue(GetTag("Queue"), 2000);
}

int Shader::passCount() const {
    int s = ActiveSubShader();
    return s < 0 ? 0 : int(desc_.subShaders[size_t(s)].passes.size());
}

// Returns null for a dead shader or an index out of range. Keyword choices are worked out on each
// call, so a change to the global keywords takes effect at the next call without clearing any
// cache.
const Shader::Program* Shader::GetProgram(int subShader, int pass,
                                          const std::set<std::string>& keywords) {
    if (!IsAlive() || subShader < 0 || size_t(subShader) >= desc_.subShaders.size()) return nullptr;
    auto& passes = desc_.subShaders[size_t(subShader)].passes;
    if (pass < 0 || size_t(pass) >= passes.size()) return nullptr;
    auto& p = passes[size_t(pass)];
    auto& globalSet = Reg().keywords;
    // One keyword of each multi_compile set: the first enabled, else the set's first.
    auto choose = [&](const std::vector<std::string>& group) {
        for (size_t i = 0; i < group.size(); ++i)
            if (keywords.count(group[i]) || globalSet.count(group[i])) return i;
        return size_t(0);
    };
    // The packed number has 8 bits for the sub-shader, 8 for the pass and 4 for each of up to 12
    // sets, which fills 64 bits. Anything larger skips this cache and uses the text key.
    bool coded = subShader < 256 && pass < 256 && p.multiCompile.size() <= 12;
    uint64_t code = uint64_t(subShader) | uint64_t(pass) << 8;
    for (size_t g = 0; coded && g < p.multiCompile.size(); ++g) {
        size_t chosen = choose(p.multiCompile[g]);
        coded = chosen < 16;
        // Sub-shader 1, pass 2 and choices 0 and 3 give 0x300201.
        code |= uint64_t(chosen) << (16 + 4 * g);
    }
    if (coded)
        if (auto it = byCode_.find(code); it != byCode_.end()) return it->second;
    const Program* found = FindProgram(subShader, pass, keywords);
    // Also remembers the error program or null, so a failed variant takes the short path too.
    if (coded) byCode_[code] = found;
    return found;
}

const Shader::Program* Shader::FindProgram(int subShader, int pass,
                                           const std::set<std::string>& keywords) {
    auto& p = desc_.subShaders[size_t(subShader)].passes[size_t(pass)];
    auto& globalSet = Reg().keywords;
    std::string defines, list;
    for (auto& group : p.multiCompile) {
        const std::string* chosen = &group.front();
        // Must choose as GetProgram does, first enabled keyword and otherwise the first of the
        // set, or the packed number would stand for a different program.
        for (auto& k : group)
            if (keywords.count(k) || globalSet.count(k)) {
                chosen = &k;
                break;
            }
        // A keyword made only of underscores means none of the set: it gets no define and no place
        // in the key. With the sets {_, A} and {B, C} and nothing enabled, pass 0 of sub-shader 0
        // has the key "0/0/B"; with A enabled it is "0/0/A B".
        if (chosen->find_first_not_of('_') == std::string::npos) continue;
        defines += "#define " + *chosen + " 1\n";
        list += (list.empty() ? "" : " ") + *chosen;
    }
    std::string key = std::to_string(subShader) + "/" + std::to_string(pass) + "/" + list;
    auto& slot = variants_[key];
    // A failed result is stored as well, so a broken variant is compiled and logged once, not at
    // every draw.
    if (!slot) slot = Compile(p, defines, list);
    if (!slot->failed) return slot.get();
    Shader* error = Find("Hidden/QV/Error");
    // The error shader must not fall back to itself, as that would recurse without end.
    if (!error || error == this) return nullptr;
    return error->GetProgram(0, 0, {});
}

std::unique_ptr<Shader::Program> Shader::Compile(const qv::PassDesc& pass,
                                                 const std::string& defines,
                                                 const std::string& keywordList) {
    auto out = std::make_unique<Program>();
    auto& d = qv::Device::Get();
    // GLSL requires the version directive ahead of everything else, so the keyword defines follow
    // it.
    std::string head = "#version 300 es\n" + defines;
    std::string error;
    // The same pass code is compiled for both stages, and the macro selects which part is active.
    // The prelude comes after the macro because it tests it. In the prelude a mat4 attribute takes
    // four locations, 4 to 7, so the next one starts at 8.
    out->id = d.CreateProgram(head + "#define QV_VERTEX 1\n" + kPrelude + pass.code,
                              head + "#define QV_FRAGMENT 1\n" + kPrelude + pass.code, error);
    if (!out->id) {
        out->failed = true;
        qv::LogError("Shader " + name() + " (pass " + (pass.name.empty() ? "0" : pass.name) +
                     ", keywords: " + (keywordList.empty() ? "none" : keywordList) +
                     ") failed to compile: " + error);
        return out;
    }
    out->uniforms = d.Uniforms(out->id);
    // Runs parallel to uniforms: entry i is the property id of uniform i, which spares name
    // lookups when drawing.
    for (auto& u : out->uniforms) out->properties.push_back(qv::PropertyId(u.name));
    return out;
}

const std::set<std::string>& Shader::globalKeywords() {
    return Reg().keywords;
}

qv::PropertySet& Shader::globals() {
    return Reg().globals;
}

int Shader::PropertyToID(const std::string& name) {
    return qv::PropertyId(name);
}

void Shader::SetGlobalFloat(const std::string& name, float value) {
    Reg().globals.SetFloat(qv::PropertyId(name), value);
}

void Shader::SetGlobalFloat(int nameID, float value) {
    Reg().globals.SetFloat(nameID, value);
}

void Shader::SetGlobalInt(const std::string& name, int value) {
    // Stored as a float, so SetGlobalFloat and SetGlobalInt share one value per name, and whole
    // numbers above 16777216 may be rounded.
    Reg().globals.SetFloat(qv::PropertyId(name), float(value));
}

void Shader::SetGlobalVector(const std::string& name, const Vector4& value) {
    Reg().globals.SetVector(qv::PropertyId(name), value);
}

void Shader::SetGlobalVector(int nameID, const Vector4& value) {
    Reg().globals.SetVector(nameID, value);
}

void Shader::SetGlobalColor(const std::string& name, const Color& c) {
    // Stored as a plain vector with no colour conversion, so GetGlobalVector on the same name
    // returns r, g, b, a as x, y, z, w.
    Reg().globals.SetVector(qv::PropertyId(name), {c.r, c.g, c.b, c.a});
}

void Shader::SetGlobalColor(int nameID, const Color& c) {
    Reg().globals.SetVector(nameID, {c.r, c.g, c.b, c.a});
}

void Shader::SetGlobalTexture(const std::string& name, Texture* value) {
    Reg().globals.SetTexture(qv::PropertyId(name), value);
}

void Shader::SetGlobalTexture(int nameID, Texture* value) {
    Reg().globals.SetTexture(nameID, value);
}

void Shader::SetGlobalMatrix(const std::string& name, const Matrix4x4& value) {
    Reg().globals.SetMatrix(qv::PropertyId(name), value);
}

void Shader::SetGlobalMatrix(int nameID, const Matrix4x4& value) {
    Reg().globals.SetMatrix(nameID, value);
}

float Shader::GetGlobalFloat(const std::string& name) {
    return Reg().globals.GetFloat(qv::PropertyId(name));
}

int Shader::GetGlobalInt(const std::string& name) {
    return Mathf::SaturateToInt(Reg().globals.GetFloat(qv::PropertyId(name)));
}

Vector4 Shader::GetGlobalVector(const std::string& name) {
    return Reg().globals.GetVector(qv::PropertyId(name));
}

Color Shader::GetGlobalColor(const std::string& name) {
    Vector4 v = Reg().globals.GetVector(qv::PropertyId(name));
    return {v.x, v.y, v.z, v.w};
}

Texture* Shader::GetGlobalTexture(const std::string& name) {
    return Reg().globals.GetTexture(qv::PropertyId(name));
}

Matrix4x4 Shader::GetGlobalMatrix(const std::string& name) {
    return Reg().globals.GetMatrix(qv::PropertyId(name));
}

void Shader::EnableKeyword(const std::string& keyword) {
    // An empty keyword is ignored, so it cannot match in a multi_compile set.
    if (!keyword.empty()) Reg().keywords.insert(keyword);
}

void Shader::DisableKeyword(const std::string& keyword) {
    Reg().keywords.erase(keyword);
}

bool Shader::IsKeywordEnabled(const std::string& keyword) {
    return Reg().keywords.count(keyword) > 0;
}

}  // namespace Engine
