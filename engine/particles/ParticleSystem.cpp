/*
 * Simulates particles on the CPU and turns them into a mesh of quads. Enabled systems sit in a
 * shared roster; once per frame StepAll advances them, and BuildAll later rebuilds the meshes
 * marked dirty. Step ages the living particles, emits those due, then removes the dead, while
 * sub-emitters receive particles through Trigger and Spawn. A particle stores its birth state and
 * age, and its position is computed from them on demand in the simulation space. Random values
 * depend on the seed and the particle's index, so a restart with unchanged settings draws the same
 * numbers.
 */
#include "particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "scene/Node.h"
#include "scene/Roster.h"
#include "scene/Time.h"
#include "scene/World.h"

namespace Engine {
namespace {

constexpr float kPi = 3.14159265f;
// A bound on maxParticles: beyond it a count set by a script is a mistake, not an effect.
constexpr int kMaxParticles = 1 << 20;

Roster<ParticleSystem>& Systems() {
    // After the animators, so that particles leave from the animated pose; the meshes are
    // built before any camera renders.
    static Roster<ParticleSystem> roster([] {
        World::Get().AddHook(
            World::Hook::Animate, [] { ParticleSystem::StepAll(); }, 10);
        World::Get().AddHook(
            World::Hook::Render, [] { ParticleSystem::BuildAll(); }, -10);
    });
    return roster;
}

// A number in [0, 1) fixed by the seed, the particle and the channel.
float Random(uint32_t seed, uint32_t index, uint32_t channel) {
    uint32_t h = seed * 0x9E3779B1u ^ index * 0x85EBCA77u ^ channel * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // Keeps the top 24 bits, which a float holds exactly, and divides by 2^24. The largest result
    // is 16777215 / 16777216, so 1 is never returned.
    return float(h >> 8) / 16777216.0f;
}

// Turns NaN and infinity into 0, so that one bad time value cannot stay in elapsed_ and the ages
// for good.
float Finite(float v) {
    return std::isfinite(v) ? v : 0;
}

}  // namespace

ParticleSystem::ParticleSystem() : mesh_(new Mesh()) {}

// The roster holds raw pointers, so a system must be out of it before its memory goes, whichever
// path ended it.
ParticleSystem::~ParticleSystem() {
    Systems().Remove(this);
}

// Starts this system alone; a child with playOnAwake starts from its own Awake.
void ParticleSystem::Awake() {
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    Systems().Add(this);
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    Systems().Remove(this);
}

void ParticleSystem::OnDestroyed() {
    Systems().Remove(this);
    if (mesh_) mesh_->Clear();
}

// A reference to the live roster, not a copy: enabling or disabling a system changes it under the
// caller.
const std::vector<ParticleSystem*>& ParticleSystem::live() {
    return Systems().members();
}

// Applies f to this system alone when children are not wanted or the component has no node to
// search from.
template <class F>
void ParticleSystem::Each(bool withChildren, F f) {
    if (!withChildren || !node()) {
        f(this);
        return;
    }
    for (auto& c : node()->GetComponentsInChildren(TypeOf<ParticleSystem>(), true))
        if (auto* ps = static_cast<ParticleSystem*>(c.Get())) f(ps);
}

void ParticleSystem::Restart() {
    particles_.clear();
    elapsed_ = 0;
    continuous_ = 0;
    bursts_ = 0;
    // Indices start again from 0, so the random draws repeat. Play leaves this counter alone, so a
    // replay after Stop draws new numbers.
    emitted_ = 0;
    dirty_ = true;
}

// Rewinds the clock and the emission counters only from Stopped; from Paused it carries on where
// it was. Particles still alive after a Stop are kept in both cases.
void ParticleSystem::Play(bool withChildren) {
    Each(withChildren, [](ParticleSystem* ps) {
        if (ps->state_ == State::Stopped) {
            ps->elapsed_ = 0;
            ps->continuous_ = 0;
            ps->bursts_ = 0;
        }
        ps->state_ = State::Playing;
        ps->emitting_ = true;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    Each(withChildren, [](ParticleSystem* ps) {
        if (ps->state_ == State::Playing) ps->state_ = State::Paused;
    });
}

// Ends emission but leaves the living particles, which StepAll goes on ageing until they die.
// Clear removes them at once.
void ParticleSystem::Stop(bool withChildren) {
    Each(withChildren, [](ParticleSystem* ps) {
        ps->state_ = State::Stopped;
        ps->emitting_ = false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    Each(withChildren, [](ParticleSystem* ps) {
        ps->particles_.clear();
        ps->dirty_ = true;
    });
}

// Advances by t in a single step and leaves the system paused, so Play is needed to carry on. A
// negative, NaN or infinite t counts as 0, which moves nothing but still applies the restart and
// the pause.
void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    Each(withChildren, [t, restart](ParticleSystem* ps) {
        if (restart) {
            ps->Restart();
            ps->emitting_ = true;
        } else if (ps->state_ == State::Stopped && !ps->emitting_) {
            ps->emitting_ = true;
        }
        ps->Step(Finite(std::max(0.0f, t)));
        ps->state_ = State::Paused;
        // Marks the frame as stepped, so a Play in the same frame does not add that frame's time
        // on top.
        ps->steppedFrame_ = Time::frameCount();
    });
}

void ParticleSystem::Emit(int count) {
    // A negative count or a full system gives a limit of 0 or less, and the loop does not run.
    int room = std::clamp(maxParticles, 0, kMaxParticles) - int(particles_.size());
    for (int i = 0; i < std::min(count, room); ++i) Emit(emitted_++, 0, nullptr);
    dirty_ = true;
}

bool ParticleSystem::isPlaying() const {
    return state_ == State::Playing;
}

bool ParticleSystem::isPaused() const {
    return state_ == State::Paused;
}

// After Stop, a system with living particles is neither playing nor stopped; this turns true when
// the last one is gone.
bool ParticleSystem::isStopped() const {
    return state_ == State::Stopped && particles_.empty();
}

bool ParticleSystem::isEmitting() const {
    return emitting_ && state_ == State::Playing;
}

int ParticleSystem::particleCount() const {
    return int(particles_.size());
}

float ParticleSystem::time() const {
    double t = std::max(0.0, elapsed_ - double(startDelay));
    if (loop && duration > 0) t = std::fmod(t, double(duration));
    return float(std::min(t, double(std::max(duration, 0.0f))));
}

void ParticleSystem::time(float value) {
    elapsed_ = double(std::max(0.0f, startDelay)) + double(std::max(0.0f, Finite(value)));
    dirty_ = true;
}

Vector3 ParticleSystem::Gravity() const {
    return Vector3(0, -9.81f, 0) * gravityModifier;
}

Matrix4x4 ParticleSystem::SpaceToWorld() const {
    switch (simulationSpace) {
        case ParticleSystemSimulationSpace::World:
            return Matrix4x4();
        case ParticleSystemSimulationSpace::Custom:
            // A custom space whose transform is unset or dead falls back to the node's own space.
            // Emit makes the same choice, and the two must agree or particles would be born in one
            // space and drawn in another.
            if (customSimulationSpace && customSimulationSpace->IsAlive())
                return customSimulationSpace->localToWorldMatrix();
            [[fallthrough]];
        default:
            return transform()->localToWorldMatrix();
    }
}

// Closed form, not accumulated, so the result does not depend on how time was cut into steps. With
// velocity (0, 5, 0), gravityModifier 1 and age 1, y is 5 - 4.905 = 0.095 above the birth point.
Vector3 ParticleSystem::PositionOf(const Live& p) const {
    return p.birth + p.velocity * p.age + Gravity() * (0.5f * p.age * p.age);
}

// Makes one particle that is already age seconds old. at is a world position given by a parent
// system; null means a random point on the emitter's disc. The caller uses up an index even if
// this returns without a particle.
void ParticleSystem::Emit(uint32_t index, float age, const Vector3* at) {
    float lifetime = startLifetime;
    // Written as a negation so that a NaN lifetime is refused too.
    if (!(lifetime > 0) || int(particles_.size()) >= std::clamp(maxParticles, 0, kMaxParticles))
        return;
    // Direction in the node's space: within the cone around forward (+z).
    float spread = std::clamp(shapeAngle, 0.0f, 90.0f) * kPi / 180;
    // The root pushes the angles outward, since a wider ring of the cone has more room. Without it
    // particles would crowd around the axis.
    float theta = spread * std::sqrt(Random(randomSeed, index, 0));
    float phi = 2 * kPi * Random(randomSeed, index, 1);
    Vector3 dir(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta));
    // The same correction for the disc: a draw of 0.25 gives half the radius, and half the radius
    // encloses a quarter of the area.
    float r = shapeRadius * std::sqrt(Random(randomSeed, index, 2));
    float a = 2 * kPi * Random(randomSeed, index, 3);
    Vector3 offset(r * std::cos(a), r * std::sin(a), 0);
    Transform* t = transform();
    Vector3 worldPos = at ? *at : t->TransformPoint(offset);
    Vector3 worldDir = t->TransformDirection(dir);
    Live p;
    switch (simulationSpace) {
        case ParticleSystemSimulationSpace::World:
            p.birth = worldPos;
            p.velocity = worldDir * startSpeed;
            break;
        case ParticleSystemSimulationSpace::Custom:
            if (customSimulationSpace && customSimulationSpace->IsAlive()) {
                p.birth = customSimulationSpace->InverseTransformPoint(worldPos);
                p.velocity =
                    customSimulationSpace->InverseTransformDirection(worldDir) * startSpeed;
                break;
            }
            [[fallthrough]];
        default:
            p.birth = at ? t->InverseTransformPoint(*at) : offset;
            p.velocity = dir * startSpeed;
            break;
    }
    p.age = age;
    p.lifetime = lifetime;
    p.size = startSize;
    p.index = index;
    particles_.push_back(p);
    dirty_ = true;
    // Uses the local p, not the stored element: the trigger may lead back through another system
    // to this one and reallocate particles_.
    if (subEmittersEnabled && !subEmitters.empty())
        Trigger(ParticleSystemSubEmitterType::Birth, SpaceToWorld().MultiplyPoint(PositionOf(p)),
                age);
}

// Does not start the system: StepAll also ages the particles of a stopped one, so a sub-emitter
// need not be playing.
void ParticleSystem::Spawn(const Vector3& position, int count, float age) {
    for (int i = 0; i < count; ++i) Emit(emitted_++, age, &position);
}

void ParticleSystem::Trigger(ParticleSystemSubEmitterType type, const Vector3& position,
                             float age) {
    // Skips entries without a live system, and this system itself, which would otherwise answer
    // its own births with more births.
    for (auto& s : subEmitters)
        if (s.type == type && s.system && s.system.Get() != this && s.system->IsAlive())
            s.system->Spawn(position, s.count, age);
}

void ParticleSystem::Step(float dt) {
    if (!(dt > 0)) return;
    double before = elapsed_ - double(startDelay);
    elapsed_ += double(dt);
    double now = elapsed_ - double(startDelay);
    // Done before emission, because new particles arrive with their age at the end of this step
    // and must not gain dt again.
    for (auto& p : particles_) p.age += dt;

    // now is negative during the start delay; time passes, but nothing is emitted.
    if (emitting_ && emissionEnabled && now >= 0) {
        double cycle = duration > 0 ? double(duration) : 0;
        double end = loop || cycle <= 0 ? now : std::min(now, cycle);
        // Bursts at the start of each cycle.
        // Particles that would be dead by now are not made, however long the step, unless
        // sub-emitters wait for their deaths.
        bool watched = subEmittersEnabled && !subEmitters.empty();
        // Anything born before this time has outlived its lifetime. With watched sub-emitters it
        // is 0, so even particles that die within this step are made and their deaths reported.
        double oldest = watched ? 0 : now - double(std::max(0.0f, startLifetime));
        int room = std::clamp(maxParticles, 0, kMaxParticles);
        if (burstCount > 0) {
            // Index of the newest cycle begun. Looping with duration 2 at now = 5, it is 2, so the
            // bursts at 0, 2 and 4 are due, aged 5, 3 and 1. Without a duration, or without loop,
            // there is just burst 0.
            int64_t last = cycle > 0 ? int64_t(std::floor(now / cycle)) : 0;
            if (!loop) last = std::min<int64_t>(last, 0);
            if (cycle > 0 && oldest > 0)
                bursts_ = std::max(bursts_, int64_t(std::floor(oldest / cycle)));
            for (; bursts_ <= last; ++bursts_) {
                double at = double(bursts_) * cycle;
                if (at > now) break;
                for (int i = 0; i < std::min(burstCount, room); ++i)
                    Emit(emitted_++, float(now - at), nullptr);
            }
        }
        // The rate's k-th particle leaves at k / rate.
        if (rateOverTime > 0) {
            double rate = double(rateOverTime);
            // Jumps over births already dead: at rate 10, lifetime 1 and now = 5, oldest is 4 and
            // k starts at 40 or later. The cap of 1e18 keeps the conversion to uint64_t in range.
            if (oldest > 0)
                continuous_ = std::max(continuous_, uint64_t(std::min(oldest * rate, 1e18)));
            // Bounded by room, so a long step or a huge rate cannot loop without limit.
            for (int made = 0; made <= room; ++made) {
                double at = double(continuous_) / rate;
                // In a single run, a birth exactly at the end is left out: rate 2 over duration 1
                // emits at 0 and 0.5, not at 1.
                if (at > end || (!loop && cycle > 0 && at >= cycle)) break;
                ++continuous_;
                // The age is the time since the exact moment of birth, so particles born within
                // one long frame are spread along their paths instead of clumped.
                Emit(emitted_++, float(now - at), nullptr);
            }
        }
        if (!loop && cycle > 0 && now >= cycle) emitting_ = false;
    }
    (void)before;

    // Deaths, oldest rule: a particle lives while its age is below its lifetime.
    size_t kept = 0;
    // Compacts in place, keeping the order. The size is read again on each pass, as a death
    // trigger can add particles to this system through another one.
    for (size_t i = 0; i < particles_.size(); ++i) {
        // A copy, because Trigger may reallocate particles_ while p is still in use.
        Live p = particles_[i];
        if (p.age < p.lifetime) {
            particles_[kept++] = p;
            continue;
        }
        if (subEmittersEnabled && !subEmitters.empty()) {
            Live at = p;
            // The death happens where the particle was at its lifetime, not at the step's end, and
            // the overshoot becomes the new particles' age: lifetime 1 and age 1.02 pass on 0.02.
            at.age = p.lifetime;
            Trigger(ParticleSystemSubEmitterType::Death,
                    SpaceToWorld().MultiplyPoint(PositionOf(at)), p.age - p.lifetime);
        }
    }
    particles_.resize(kept);
    // A single run ends by itself when its last particle dies, not when emission stops.
    if (!emitting_ && particles_.empty() && state_ == State::Playing && !loop)
        state_ = State::Stopped;
    dirty_ = true;
}

// Positions and velocities are in the simulation space, not converted to the world.
std::vector<Particle> ParticleSystem::GetParticles() const {
    std::vector<Particle> out;
    out.reserve(particles_.size());
    for (auto& p : particles_) {
        float k = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 0;
        Particle q;
        q.position = PositionOf(p);
        q.velocity = p.velocity + Gravity() * p.age;
        q.startSize = p.size;
        // Runs from full size at birth to endSizeScale at death: size 2 with scale 0.5 is 1.5
        // halfway through.
        q.size = p.size * (1 + (endSizeScale - 1) * k);
        q.startLifetime = p.lifetime;
        q.remainingLifetime = p.lifetime - p.age;
        q.color = Color(startColor.r + (endColor.r - startColor.r) * k,
                        startColor.g + (endColor.g - startColor.g) * k,
                        startColor.b + (endColor.b - startColor.b) * k,
                        startColor.a + (endColor.a - startColor.a) * k);
        out.push_back(q);
    }
    return out;
}

void ParticleSystem::StepAll() {
    int frame = Time::frameCount();
    // By index over the live list: a system enabled during the walk is stepped in it too.
    auto& list = Systems().members();
    for (size_t i = 0; i < list.size(); ++i) {
        ParticleSystem* ps = list[i];
        // The frame check keeps a system from advancing twice in one frame, including after
        // Simulate.
        if (!ps->isActiveAndEnabled() || ps->steppedFrame_ == frame) continue;
        bool ages = ps->state_ == State::Playing ||
                    (ps->state_ == State::Stopped && !ps->particles_.empty());
        if (!ages) continue;
        float dt = ps->useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        ps->steppedFrame_ = frame;
        // A zero or negative speed gives a dt that Step ignores, so the system stands still.
        ps->Step(Finite(dt * ps->simulationSpeed));
    }
}

void ParticleSystem::BuildAll() {
    for (ParticleSystem* ps : Systems().members())
        if (ps->dirty_ && ps->isActiveAndEnabled()) ps->Build();
}

// Without particles nothing is drawn, so the bounds that Build leaves unchanged in that case do no
// harm.
Mesh* ParticleSystem::drawnMesh() const {
    return particles_.empty() ? nullptr : mesh_.Get();
}

void ParticleSystem::Build() {
    dirty_ = false;
    size_t n = particles_.size();
    // The arrays are members, so their capacity is reused from one build to the next.
    vertices_.resize(n * 4);
    corners_.resize(n * 4);
    colors_.resize(n * 4);
    uv_.resize(n * 4);
    triangles_.resize(n * 6);
    // Positions into the renderer's own space, in which the camera draws the mesh.
    Matrix4x4 toLocal = transform()->worldToLocalMatrix() * SpaceToWorld();
    static const float kCorner[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    // Starts inverted, so the first centre replaces both ends.
    Vector3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
    float largest = 0;
    for (size_t i = 0; i < n; ++i) {
        const Live& p = particles_[i];
        float k = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 0;
        float size = p.size * (1 + (endSizeScale - 1) * k);
        Color c(startColor.r + (endColor.r - startColor.r) * k,
                startColor.g + (endColor.g - startColor.g) * k,
                startColor.b + (endColor.b - startColor.b) * k,
                startColor.a + (endColor.a - startColor.a) * k);
        Vector3 centre = toLocal.MultiplyPoint(PositionOf(p));
        lo = Vector3(std::min(lo.x, centre.x), std::min(lo.y, centre.y), std::min(lo.z, centre.z));
        hi = Vector3(std::max(hi.x, centre.x), std::max(hi.y, centre.y), std::max(hi.z, centre.z));
        largest = std::max(largest, std::fabs(size));
        for (int v = 0; v < 4; ++v) {
            // The four vertices share the centre; the corner's offset and the size travel in the
            // normals channel. That keeps the mesh independent of any camera's direction.
            vertices_[i * 4 + size_t(v)] = centre;
            corners_[i * 4 + size_t(v)] = Vector3(kCorner[v][0], kCorner[v][1], size);
            colors_[i * 4 + size_t(v)] = c;
            uv_[i * 4 + size_t(v)] = Vector2(kCorner[v][0] + 0.5f, kCorner[v][1] + 0.5f);
        }
        int b = int(i * 4);
        int* t = &triangles_[i * 6];
        // Two triangles share the diagonal from corner 0 to corner 2. For the second particle b is
        // 4, giving 4, 5, 6 and 4, 6, 7.
        t[0] = b, t[1] = b + 1, t[2] = b + 2, t[3] = b, t[4] = b + 2, t[5] = b + 3;
    }
    mesh_->vertices(vertices_);
    mesh_->normals(corners_);
    mesh_->colors(colors_);
    mesh_->uv(uv_);
    mesh_->triangles(triangles_);
    // With no particles lo and hi still hold their inverted start values, which would make
    // senseless bounds.
    if (n) {
        // Quads reach past their centres by their size, whichever way the camera looks.
        Vector3 pad(largest, largest, largest);
        // Padded on both sides, hence twice: centres from x = 0 to 4 with a largest size of 1 give
        // a width of 6 around x = 2.
        Vector3 sizeV = (hi - lo) + pad * 2;
        mesh_->bounds(Bounds((lo + hi) * 0.5f, sizeV));
    }
}

}  // namespace Engine
