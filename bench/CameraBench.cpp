// 200 renderers of six kinds (instanced meshes, meshes with property blocks, particle
// systems, lines, trails and skinned meshes) seen through the boot scene's rig with off-screen
// rendering and bloom: the heap allocations of a steady frame (operator new, see
// FrameBench.cpp), the draws per frame, and the frame time against the same rig with 20.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "CameraRig.h"
#include "animation/SkinnedMeshRenderer.h"
#include "graphics/Graphics.h"
#include "graphics/MaterialPropertyBlock.h"
#include "graphics/MeshFilter.h"
#include "graphics/MeshRenderer.h"
#include "graphics/Shader.h"
#include "particles/LineRenderer.h"
#include "particles/ParticleSystem.h"
#include "particles/TrailRenderer.h"
#include "render/post/PostProcessManager.h"
#include "render/shader/ShaderManager.h"
#include "scene/Application.h"
#include "scene/Transform.h"
#include "scene/World.h"

// Used as a running total: the benchmark subtracts the value before a frame from the value after
// it.
long AllocationCount();

namespace {

using namespace Engine;

// Seconds per frame with 20 renderers. While it is 0, because that run was filtered out, the
// comparison counter reports 0 instead of dividing.
double g_baseSeconds = 0;

// A square 0.4 units wide, made of two triangles that share the diagonal from vertex 0 to vertex
// 2.
Ref<Mesh> Square() {
    Ref<Mesh> m(new Mesh());
    m->vertices({{-0.2f, -0.2f, 0}, {-0.2f, 0.2f, 0}, {0.2f, 0.2f, 0}, {0.2f, -0.2f, 0}});
    m->triangles({0, 1, 2, 0, 2, 3});
    return m;
}

// A strip of two bones whose upper half follows the second.
Ref<Mesh> Strip(Node* root, Transform*& hip, Transform*& knee) {
    // Parenting without keeping the world pose leaves the hip exactly at the root and lets the
    // knee's offset of 0.2 count from the hip, halfway up the strip of 0.4.
    hip = (new Node("hip"))->transform();
    hip->SetParent(root->transform(), false);
    knee = (new Node("knee"))->transform();
    knee->SetParent(hip, false);
    knee->localPosition({0, 0.2f, 0});
    Ref<Mesh> m(new Mesh());
    m->vertices({{-0.1f, 0, 0}, {0.1f, 0, 0}, {0.1f, 0.4f, 0}, {-0.1f, 0.4f, 0}});
    m->triangles({0, 3, 2, 0, 2, 1});
    // Each vertex follows one bone with full weight: the two at y = 0 the hip, the two at y = 0.4
    // the knee.
    BoneWeight onHip, onKnee;
    onHip.weight0 = 1;
    onKnee.boneIndex0 = 1;
    onKnee.weight0 = 1;
    m->boneWeights({onHip, onHip, onKnee, onKnee});
    // Taken from the bones as they stand now, so the knee must already be in place. The order, hip
    // then knee, is what the bone indices refer to.
    m->bindposes({hip->worldToLocalMatrix(), knee->worldToLocalMatrix()});
    return m;
}

// Holds what the renderers share, the mesh and three materials, along with references to the
// transforms that Swing moves every frame.
struct Scene {
    Ref<Mesh> square = Square();
    Ref<Material> unlit, particles, lines;
    std::vector<Ref<Transform>> knees, trails;

    // Looks up a shader in the manager, so the built-in shaders must have been added before a
    // Scene is constructed.
    Scene() {
        unlit = new Material(QVGame::ShaderManager::Get("QV/Unlit/Color"));
        particles = new Material(Shader::Find("QV/Particles/Billboard"));
        lines = new Material(Shader::Find("QV/Particles/Line"));
    }

    // Lays nodes out in rows of 20, 0.5 apart, so the squares of 0.4 do not touch. Index 0 lands
    // at (-4.75, -2.5) and index 199 at (4.75, 2).
    Node* At(int i) {
        auto* n = new Node("r");
        n->transform()->position({float(i % 20) * 0.5f - 4.75f, float(i / 20) * 0.5f - 2.5f, 10});
        return n;
    }

    // Two in five instanced, one in five with a block, the rest particles, lines or trails,
    // and skins.
    void Place(int count) {
        for (int i = 0; i < count; ++i) {
            Node* n = At(i);
            // The last digit picks the kind, so any multiple of 20 keeps the same mix. With 20
            // there are 8 instanced meshes, 4 with blocks, 4 particle systems, 1 line, 1 trail and
            // 2 skins.
            switch (i % 10) {
                case 0:
                case 1:
                case 2:
                case 3:
                    n->AddComponent<MeshFilter>()->sharedMesh(square);
                    n->AddComponent<MeshRenderer>()->sharedMaterial(unlit);
                    break;
                case 4:
                case 5: {
                    n->AddComponent<MeshFilter>()->sharedMesh(square);
                    auto* r = n->AddComponent<MeshRenderer>();
                    r->sharedMaterial(unlit);
                    Ref<MaterialPropertyBlock> block(new MaterialPropertyBlock());
                    // The colour goes into the block and not the material, which the instanced
                    // meshes share. Red steps through sevenths: index 14 gives 0 and index 15
                    // gives 1/7.
                    block->SetColor("_Color", {float(i % 7) / 7, 0.5f, 0.5f, 1});
                    r->SetPropertyBlock(block.Get());
                    break;
                }
                case 6:
                case 7: {
                    auto* ps = n->AddComponent<ParticleSystem>();
                    ps->startLifetime = 1;
                    // At 30 a second and a lifetime of 1 second, about 30 particles are alive at
                    // once, well under the cap of 60.
                    ps->rateOverTime = 30;
                    ps->startSpeed = 0.2f;
                    ps->startSize = 0.05f;
                    ps->maxParticles = 60;
                    ps->sharedMaterial(particles);
                    break;
                }
                case 8: {
                    // Alternates by tens: index 8 becomes a line, 18 a trail, 28 a line again.
                    if (i / 10 % 2) {
                        auto* trail = n->AddComponent<TrailRenderer>();
                        trail->time = 0.5f;  // steady within the warm-up
                        trail->minVertexDistance = 0.01f;
                        trail->startWidth = 0.03f;
                        trail->sharedMaterial(lines);
                        trails.emplace_back(n->transform());
                        break;
                    }
                    auto* line = n->AddComponent<LineRenderer>();
                    // The points below are then relative to the node, so the line appears at its
                    // place in the grid.
                    line->useWorldSpace = false;
                    line->startWidth = line->endWidth = 0.03f;
                    line->SetPositions({{-0.2f, 0, 0}, {0, 0.2f, 0}, {0.2f, 0, 0}});
                    line->loop = true;
                    line->sharedMaterial(lines);
                    break;
                }
                default: {
                    Transform *hip, *knee;
                    auto* skin = n->AddComponent<SkinnedMeshRenderer>();
                    skin->sharedMesh(Strip(n, hip, knee).Get());
                    // Same order as the bind poses made in Strip; swapping the two would attach
                    // the vertices to the wrong bones.
                    skin->bones = {Ref<Transform>(hip), Ref<Transform>(knee)};
                    skin->sharedMaterial(unlit);
                    knees.emplace_back(knee);
                }
            }
        }
    }

    // The skins bend anew each frame and the trails move.
    void Swing(float t) {
        // Sets the angle outright, within 30 degrees either way, and repeats about every 2.1
        // seconds.
        for (auto& k : knees) k->localEulerAngles({0, 0, 30 * std::sin(t * 3)});
        // Adds to the position, unlike the angle above: at 60 frames a second a trail climbs about
        // 0.4 units in half a swing and comes back in the other half.
        for (auto& n : trails) n->position(n->position() + Vector3(0, 0.01f * std::sin(t * 3), 0));
    }
};

// Runs once per renderer count and sets up everything anew: shaders, then the scene that needs
// them, then the rig and the effects. The measured loop starts after a warm-up, so its counters
// describe steady frames.
void Renderers(benchmark::State& state) {
    Application::Configure(true, 320, 180, "");
    auto& world = World::Get();
    world.Clear();
    QVGame::ShaderManager::AddAll(Shader::GetBuiltinShaders());
    const int count = int(state.range(0));
    Scene scene;
    scene.Place(count);
    qvapp::BuildCameraRig();
    auto* post = QVGame::PostProcessManager::instance();
    post->isFBOEnabled = true;
    post->isBloomEnabled = true;
    // Called once both switches are set, so that they take effect together.
    post->ApplyChange();
    float t = 0;
    // 90 frames are 1.5 seconds, longer than the particles' lifetime of 1 second and the trails'
    // 0.5, so both have reached their steady size before counting begins.
    for (int i = 0; i < 90; ++i) {
        scene.Swing(t += 1.f / 60);
        world.Frame(1.f / 60);
    }
    long allocations = 0, frames = 0, draws = Graphics::drawCalls();
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        scene.Swing(t += 1.f / 60);
        // Read after Swing, so allocations made by moving the bones and trails are left out; the
        // frame time does include Swing.
        long before = AllocationCount();
        world.Frame(1.f / 60);
        allocations += AllocationCount() - before;
        ++frames;
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() /
        double(frames);
    // Stored before the ratio is formed, so the run with 20 reports 1.
    if (count == 20) g_baseSeconds = seconds;
    state.counters["allocations_per_frame"] = double(allocations) / double(frames);
    state.counters["draws_per_frame"] = double(Graphics::drawCalls() - draws) / double(frames);
    state.counters["time_vs_20"] = g_baseSeconds > 0 ? seconds / g_baseSeconds : 0;
    // The post-processing state is cleared separately from the world, so the next count starts
    // without it. The local Scene still holds its references here and releases them when the
    // function returns.
    QVGame::PostProcessManager::Clear();
    world.Clear();
}
// 20 comes first because the run with 200 divides by its time.
BENCHMARK(Renderers)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
