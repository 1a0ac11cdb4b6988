#pragma once
// Emits, simulates and draws particles: one mesh and one draw per system, billboarded by the
// shader. Particles move on closed-form paths from their birth (position, velocity, gravity),
// so stepping once by t or many times by parts of t gives the same particles. Emission starts
// after `startDelay`; `rateOverTime` particles a second and `burstCount` at the start of each
// cycle of `duration`, for ever with `loop`. Positions live in the simulation space: the
// system's node (Local), the world, or `customSimulationSpace` (Custom; without one, Local).
// Each frame every playing system is stepped by the scaled frame time (the unscaled one with
// `useUnscaledTime`) times `simulationSpeed`, unless it was already stepped by hand
// (`Simulate`) in that frame. Sub-emitters emit where their parent's particles are born or
// die; the parent's step drives those emissions, each particle aged by the time since.
// At most maxParticles (and never more than 2^20) live at once.
#include <cstdint>
#include <vector>

#include "base/Maths.h"
#include "graphics/Mesh.h"
#include "graphics/Renderer.h"
#include "scene/Transform.h"

namespace Engine {

enum class ParticleSystemSimulationSpace { Local = 0, World = 1, Custom = 2 };
enum class ParticleSystemSubEmitterType { Birth = 0, Death = 1 };

// One live particle as the system holds it: position and velocity in the simulation space.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    float startSize = 0;
    float size = 0;
    float startLifetime = 0;
    float remainingLifetime = 0;
    Color color;
};

class ParticleSystem : public Renderer {
public:
    struct SubEmitter {
        Ref<ParticleSystem> system;
        ParticleSystemSubEmitterType type = ParticleSystemSubEmitterType::Birth;
        int count = 1;
    };

    ParticleSystem();
    ~ParticleSystem() override;

    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor{1, 1, 1, 1};
    // Colour and size at the end of a particle's life, reached linearly.
    Color endColor{1, 1, 1, 1};
    float endSizeScale = 1;
    float gravityModifier = 0;
    int maxParticles = 1000;
    bool emissionEnabled = true;
    float rateOverTime = 10;
    int burstCount = 0;
    // Particles leave along the node's forward axis, spread over a cone of this half angle, from
    // a disc of this radius.
    float shapeAngle = 25;
    float shapeRadius = 0;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    Ref<Transform> customSimulationSpace;
    bool subEmittersEnabled = true;
    std::vector<SubEmitter> subEmitters;
    uint32_t randomSeed = 1;

    // withChildren also reaches the systems on the nodes below.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    // Emission ends; living particles run out their lives.
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Steps by t seconds now (after starting over with restart) and leaves the system paused.
    void Simulate(float t, bool withChildren = true, bool restart = true);
    // Emits count particles at once.
    void Emit(int count);
    QV_PROPERTY bool isPlaying() const;
    QV_PROPERTY bool isPaused() const;
    QV_PROPERTY bool isStopped() const;
    QV_PROPERTY bool isEmitting() const;
    QV_PROPERTY int particleCount() const;
    // Playback time: seconds since the start delay ended, within the current cycle.
    QV_PROPERTY float time() const;
    QV_PROPERTY void time(float value);
    std::vector<Particle> GetParticles() const;

    QV_HIDDEN Mesh* drawnMesh() const override;
    // Steps every playing system not yet stepped in this frame; builds the meshes.
    QV_HIDDEN static void StepAll();
    QV_HIDDEN static void BuildAll();
    QV_HIDDEN static const std::vector<ParticleSystem*>& live();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyed() override;

private:
    struct Live {
        Vector3 birth, velocity;
        float age, lifetime, size;
        uint32_t index;
    };
    enum class State { Stopped, Playing, Paused };
    template <class F>
    void Each(bool withChildren, F f);
    void Step(float dt);
    void Emit(uint32_t index, float age, const Vector3* at);
    void Spawn(const Vector3& position, int count, float age);
    void Trigger(ParticleSystemSubEmitterType type, const Vector3& position, float age);
    Vector3 PositionOf(const Live& p) const;
    Vector3 Gravity() const;
    Matrix4x4 SpaceToWorld() const;
    void Build();
    void Restart();

    std::vector<Live> particles_;
    State state_ = State::Stopped;
    double elapsed_ = 0;       // since Play, start delay included
    uint64_t continuous_ = 0;  // particles the rate has emitted so far
    int64_t bursts_ = 0;       // cycles whose burst has gone out
    uint32_t emitted_ = 0;     // every particle ever emitted: the seed of the next
    int steppedFrame_ = -1;
    bool emitting_ = false, dirty_ = true;
    Ref<Mesh> mesh_;
    std::vector<Vector3> vertices_, corners_;
    std::vector<Color> colors_;
    std::vector<Vector2> uv_;
    std::vector<int> triangles_;
};

}  // namespace Engine
