// Crowds of one 30-bone character: GPU-skinned (players, shared resources, one material for
// the state, instanced draws) against animator-driven (an animator and a CPU-skinned mesh
// each). Timed with the camera turned away from the crowd, so that the software driver has
// nothing to draw while every player, animator and skinned mesh still does its work: the
// time is our code's. GPU players are set to animate while unseen, so they send their frames
// as they would in view. A second pass looks at the GPU crowd for its draws and heap
// allocations a frame (operator new, see FrameBench.cpp).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "GpuSkinningBake.h"
#include "animation/Animator.h"
#include "animation/AnimatorController.h"
#include "animation/SkinnedMeshRenderer.h"
#include "assets/AssetKinds.h"
#include "assets/Template.h"
#include "assets/TextAsset.h"
#include "graphics/Camera.h"
#include "graphics/Graphics.h"
#include "graphics/ModelFormat.h"
#include "models/gpuskinning/GPUSkinningPlayerMono.h"
#include "render/shader/ShaderManager.h"
#include "scene/Application.h"
#include "scene/World.h"

long AllocationCount();

namespace {

using namespace Engine;

constexpr int kBones = 30;
double g_animatorSeconds = 0, g_gpuSeconds1000 = 0;

// A chain of 30 bones, a box on each, and a one-second clip that sways every bone.
qvpack::ImportedModel Character() {
    qvpack::ImportedModel out;
    qv::ModelData& m = out.model;
    qv::ModelMesh mesh;
    mesh.name = "Body";
    qv::ModelSkin skin;
    m.nodes.push_back({"Body", -1, {0, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}, 0, 0});
    for (int b = 0; b < kBones; ++b) {
        qv::ModelNode n;
        n.name = "bone" + std::to_string(b);
        n.parent = b == 0 ? -1 : b;  // node b is bone b - 1
        n.position[1] = b == 0 ? 0 : 0.1f;
        m.nodes.push_back(n);
        skin.joints.push_back(b + 1);
        const float y = 0.1f * float(b);
        float inverse[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -y, 0, 1};
        skin.inverseBinds.insert(skin.inverseBinds.end(), inverse, inverse + 16);
        const uint32_t base = uint32_t(mesh.positions.size() / 3);
        for (int v = 0; v < 8; ++v) {
            mesh.positions.insert(
                mesh.positions.end(),
                {v & 1 ? 0.05f : -0.05f, y + (v & 2 ? 0.05f : 0.f), v & 4 ? 0.05f : -0.05f});
            mesh.normals.insert(mesh.normals.end(), {0, 1, 0});
            mesh.joints.insert(mesh.joints.end(), {uint16_t(b), 0, 0, 0});
            mesh.weights.insert(mesh.weights.end(), {1, 0, 0, 0});
        }
        static const uint32_t kBox[36] = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                          2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
        if (mesh.submeshes.empty()) mesh.submeshes.emplace_back();
        for (uint32_t i : kBox) mesh.submeshes[0].push_back(base + i);
    }
    mesh.materials = {0};
    m.meshes.push_back(mesh);
    m.materials.push_back({});
    m.skins.push_back(skin);
    qv::ModelAnimation run{"run", {}};
    for (int b = 0; b < kBones; ++b) {
        qv::ModelChannel c;
        c.node = b + 1;
        c.path = 1;
        for (int k = 0; k < 3; ++k) {
            const float angle = (k == 1 ? 0.1f : -0.1f) * float(1 + b % 3) / 2;
            c.times.push_back(0.5f * float(k));
            c.values.insert(c.values.end(), {0, 0, std::sin(angle), std::cos(angle)});
        }
        run.channels.push_back(c);
    }
    m.animations.push_back(run);
    out.gpuSkinning = true;
    out.bakeClips.push_back({});
    return out;
}

struct Assets {
    Ref<Node> model;  // the template the client makes of the model
    Ref<Mesh> mesh;
    Ref<AnimationClip> clip;
    Ref<QVGame::GPUSkinningAnimation> anim;
    Ref<TextAsset> texture;
};

Assets Load() {
    Application::Configure(true, 320, 180, "");
    World::Get().Clear();
    QVGame::ShaderManager::AddAll(Shader::GetBuiltinShaders());
    qvpack::ImportedModel character = Character();
    Assets a;
    auto kind = AssetKinds::Find("Model");
    AssetData data;
    data.name = "character";
    data.bytes = qv::WriteModel(character.model);
    data.decoded = kind->decode(data.bytes);
    for (auto& o : kind->create(data)) {
        if (!a.model) a.model = Ref<Node>(static_cast<Node*>(o.Raw()));
        if (auto* m = dynamic_cast<Mesh*>(o.Raw())) a.mesh = Ref<Mesh>(m);
        if (auto* c = dynamic_cast<AnimationClip*>(o.Raw())) a.clip = Ref<AnimationClip>(c);
    }
    auto baked = qvpack::BakeGpuSkinning("character", character, "character");
    a.anim = Ref<QVGame::GPUSkinningAnimation>(static_cast<QVGame::GPUSkinningAnimation*>(
        qv::Template::LoadData(baked.animationJson, "character").Raw()));
    a.texture = Ref<TextAsset>(new TextAsset());
    a.texture->SetBytes(std::move(baked.texture));
    return a;
}

// A camera above the crowd, looking at it or away from it.
Camera* Overhead(int count, bool looking) {
    auto* cam = (new Node("camera"))->AddComponent<Camera>();
    const float side = std::sqrt(float(count)) * 0.5f;
    cam->transform()->position({side / 2, 40, side / 2});
    cam->transform()->eulerAngles({looking ? 90.f : -90.f, 0, 0});
    return cam;
}

Vector3 Place(int i, int count) {
    const int row = int(std::sqrt(float(count)));
    return {float(i % row) * 0.5f, 0, float(i / row) * 0.5f};
}

struct Frames {
    double seconds = 0;
    double allocations = 0, draws = 0;
};

Frames Run(benchmark::State& state) {
    auto& world = World::Get();
    for (int i = 0; i < 10; ++i) world.Frame(1.f / 60);
    long frames = 0, allocations = 0, draws = Graphics::drawCalls();
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const long before = AllocationCount();
        world.Frame(1.f / 60);
        allocations += AllocationCount() - before;
        ++frames;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return {seconds / double(frames), double(allocations) / double(frames),
            double(Graphics::drawCalls() - draws) / double(frames)};
}

void GpuCrowd(const Assets& a, int count) {
    Ref<Material> material(new Material(QVGame::ShaderManager::Get("QV/ModelGPUSkinning")));
    for (int i = 0; i < count; ++i) {
        auto* node = new Node("gpu");
        node->transform()->position(Place(i, count));
        auto* mono = node->AddComponent<QVGame::GPUSkinningPlayerMono>();
        mono->anim = a.anim;
        mono->mesh = a.mesh;
        mono->mtrl = material;
        mono->textureRawData = a.texture;
        mono->standName = "run";
        mono->InitPlayer();
        mono->player->CullingMode(QVGame::GPUSKinningCullingMode::AlwaysAnimate);
    }
}

void AnimatorCrowd(benchmark::State& state) {
    Assets a = Load();
    const int count = int(state.range(0));
    Ref<AnimatorController> ctrl(new AnimatorController());
    ctrl->AddState("run", a.clip.Raw());
    for (int i = 0; i < count; ++i) {
        Node* copy = Node::Instantiate(a.model.Raw());
        copy->transform()->position(Place(i, count));
        copy->AddComponent<Animator>()->runtimeAnimatorController(ctrl.Raw());
        // The camera faces away: the meshes must bend all the same, as the GPU players animate.
        for (auto* skin : copy->GetComponentsInChildren<SkinnedMeshRenderer>(true))
            skin->updateWhenOffscreen(true);
    }
    Overhead(count, false);
    Frames f = Run(state);
    g_animatorSeconds = f.seconds;
    state.counters["bones"] = kBones;
    World::Get().Clear();
}

void GpuSkinnedCrowd(benchmark::State& state) {
    Assets a = Load();
    const int count = int(state.range(0));
    GpuCrowd(a, count);
    Overhead(count, false);
    Frames f = Run(state);
    if (count == 1000) g_gpuSeconds1000 = f.seconds;
    if (g_animatorSeconds > 0 && count == 1000)
        state.counters["time_ratio_to_animators"] = f.seconds / g_animatorSeconds;
    if (g_gpuSeconds1000 > 0 && count != 1000)
        state.counters["time_ratio_to_1000"] = f.seconds / g_gpuSeconds1000;
    World::Get().Clear();
}

void GpuSkinnedCrowdInView(benchmark::State& state) {
    Assets a = Load();
    const int count = int(state.range(0));
    GpuCrowd(a, count);
    Overhead(count, true);
    Frames f = Run(state);
    state.counters["draws_per_frame"] = f.draws;
    state.counters["allocations_per_frame"] = f.allocations;
    World::Get().Clear();
}

}  // namespace

BENCHMARK(AnimatorCrowd)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(GpuSkinnedCrowd)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(GpuSkinnedCrowdInView)->Arg(1000)->Unit(benchmark::kMillisecond);
