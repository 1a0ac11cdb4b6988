// One camera's render: the event order, culling, sorting and instanced batches.
#include <algorithm>
#include <cmath>
#include <memory>

#include "base/Log.h"
#include "graphics/Camera.h"
#include "graphics/CommandContext.h"
#include "graphics/Device.h"
#include "graphics/Draw.h"
#include "graphics/Mesh.h"
#include "graphics/RenderSettings.h"
#include "graphics/Renderer.h"
#include "graphics/SortingGroup.h"
#include "scene/Node.h"
#include "scene/Transform.h"

namespace Engine {
namespace {

// Longest run put into one draw request: 1200 matching renderers go out as 512, 512 and 176.
constexpr int kMaxInstances = 512;
const int kColor = qv::PropertyId("_Color");

Multicast<void(Camera*)>& PreCull() {
    static auto* m = new Multicast<void(Camera*)>();
    return *m;
}

// Returns a reference, so that RenderNow can save the outer camera, put itself in and restore the
// outer one afterwards.
Camera*& Current() {
    static Camera* c = nullptr;
    return c;
}

// A point is on the inner side when x * px + y * py + z * pz + w is not negative.
struct Plane {
    float x, y, z, w;
};

// The six planes of the view-projection matrix, pointing inwards.
void FrustumPlanes(const Matrix4x4& m, Plane out[6]) {
    // Each row yields one clip coordinate of a point. Inside means -cw <= cx <= cw, and likewise
    // for y and z, so row 3 plus or minus another row gives the planes. They are not normalized;
    // InFrustum only needs the sign.
    auto row = [&m](int r) { return Plane{m.Get(r, 0), m.Get(r, 1), m.Get(r, 2), m.Get(r, 3)}; };
    Plane r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Plane a, Plane b, float s) {
        return Plane{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w};
    };
    out[0] = add(r3, r0, 1);
    out[1] = add(r3, r0, -1);
    out[2] = add(r3, r1, 1);
    out[3] = add(r3, r1, -1);
    out[4] = add(r3, r2, 1);
    out[5] = add(r3, r2, -1);
}

bool InFrustum(const Bounds& b, const Plane planes[6]) {
    for (int i = 0; i < 6; ++i) {
        const Plane& p = planes[i];
        float d = p.x * b.center.x + p.y * b.center.y + p.z * b.center.z + p.w;
        // The box's reach along the plane normal. For the plane (1, 0, 0, 10) and extent 2, a
        // centre at x -11 gives d -1 and r 2, which is kept; x -13 gives -3 + 2 < 0, which is
        // culled. A box outside near a frustum corner can still pass, costing a draw but losing
        // nothing visible.
        float r = std::fabs(p.x) * b.extents.x + std::fabs(p.y) * b.extents.y +
                  std::fabs(p.z) * b.extents.z;
        if (d + r < 0) return false;
    }
    return true;
}

// One sub-mesh to draw. The pointers are raw; the references in Scratch::visible hold the renderer
// during the render.
struct Item {
    Renderer* renderer;
    Mesh* mesh;
    Material* material;
    int submesh, queue, order;
    float distance;
    // -1 until the opaque grouping assigns one; transparent items keep it.
    int group = -1;
    int index = 0;  // breaks ties, so that the sorts keep the order of gathering
};

// The lists of one render, kept between frames so that a steady frame allocates nothing; one
// set per level of nesting (a camera may render another inside its render).
struct Scratch {
    // References, because the will-render and pre-render handlers run between culling and drawing.
    std::vector<Ref<Renderer>> visible;
    std::vector<Ref<CommandBuffer>> buffers;
    std::vector<Item> opaque, transparent;
    // Points into opaque, so it is valid only until that list is sorted or grown again.
    std::vector<Item*> leaders;
    std::vector<qv::Instance> instances;
};

// Counts nested renders over all cameras, while nesting_ counts those of one camera.
int& Depth() {
    static int d = 0;
    return d;
}

Scratch& ScratchAt(int depth) {
    // Each Scratch has its own allocation, so growing the vector for a deeper render leaves the
    // outer render's references valid.
    static auto* all = new std::vector<std::unique_ptr<Scratch>>();
    while (int(all->size()) <= depth) all->push_back(std::make_unique<Scratch>());
    return *(*all)[size_t(depth)];
}

// Claims the scratch of the current level and gives it back on scope exit. Clearing releases the
// renderers and buffers but keeps the capacity; the other lists are cleared before their next use.
struct Nest {
    Scratch& s;
    Nest() : s(ScratchAt(Depth()++)) {}
    ~Nest() {
        s.visible.clear();
        s.buffers.clear();
        --Depth();
    }
};

// Which CameraEvent runs at which point of the render.
int Stage(int evt) {
    // Events 8 and 9 match neither test and run last, as do 17 and above: AfterSkybox (15) is
    // stage 1, AfterForwardAlpha (17) stage 2.
    if (evt <= 7 || evt == 10) return 0;   // before opaque
    if (evt >= 11 && evt <= 16) return 1;  // after opaque
    return 2;                              // after everything
}

}  // namespace

bool Camera::AnyHasWork() {
    if (PreCull().Count() > 0) return true;  // a handler that hooks in as each camera renders
    for (const auto& c : allCameras())
        if (c && c->isActiveAndEnabled() &&
            (c->commandBufferCount() > 0 || c->targetTexture() || c->onPreRender.Count() > 0 ||
             c->onPostRender.Count() > 0))
            return true;
    return false;
}

void Camera::AddPreCullHandler(const Callback<void(Camera*)>& handler) {
    PreCull().Add(handler);
}

void Camera::RemovePreCullHandler(const Callback<void(Camera*)>& handler) {
    PreCull().Remove(handler);
}

Camera* Camera::current() {
    return Current();
}

// Runs the whole render in a fixed order. Handlers and buffers may call back into cameras, so
// state is saved on entry, lists are copied before foreign code runs, and renderers are checked
// again before use.
void Camera::RenderNow(bool requireEnabled) {
    // A camera may be inside its own render up to three deep; a fourth call returns at once, which
    // ends a camera that renders itself from a handler.
    if (!IsAlive() || IsDestroying() || nesting_ > 2) return;
    // Holds the camera through the handlers, which may drop the last other reference to it.
    Ref<Camera> keep(this);
    PreCull().Invoke(this);
    // The pre-cull handler may have destroyed or disabled the camera. Being disabled matters only
    // to RenderAll, not to a direct Render().
    if (!IsAlive() || (requireEnabled && !isActiveAndEnabled())) return;
    auto& device = qv::Device::Get();
    ++nesting_;
    Camera* outer = Current();
    Current() = this;

    qv::View view;
    // Taken after pre-cull, so a handler there can still move the camera; moving it in a later
    // handler does not change this view.
    view.view = worldToCameraMatrix();
    view.projection = projectionMatrix();
    view.viewProjection = view.projection * view.view;
    view.cameraPosition = transform()->position();
    Plane planes[6];
    FrustumPlanes(view.viewProjection, planes);

    // Cull.
    Nest nest;
    auto& visible = nest.s.visible;
    visible.clear();
    for (Renderer* r : Renderer::enabledRenderers()) {
        Node* n = r->node();
        // Layer 5 tests bit 32 of the mask. The unsigned types keep the shift defined for layer
        // 31.
        if (!n || !r->isActiveAndEnabled() || !(uint32_t(mask_) & (1u << (n->layer() & 31))))
            continue;
        Mesh* m = r->drawnMesh();
        bool in = m && InFrustum(r->bounds(), planes);
        // Also told when it is out of view, but a renderer on a layer outside the mask is skipped
        // above and keeps its earlier state.
        r->visible(in);
        if (in) visible.emplace_back(r);
    }
    // A separate loop, so that handlers which enable or disable renderers run outside the walk
    // over enabledRenderers.
    for (auto& r : visible)
        if (r) {
            r->OnWillDraw();
            r->onWillRender.Invoke(this);
        }
    onPreRender.Invoke(this);

    qv::CommandContext ctx;
    ctx.view = view;
    // Read after onPreRender, so that a target or rectangle set there takes effect.
    ctx.cameraTarget = target_.Get();
    Viewport(ctx.x, ctx.y, ctx.width, ctx.height);
    ++device.counters.cameraRenders;
    ctx.BindCamera();
    float bg[4] = {background_.r, background_.g, background_.b, background_.a};
    // Only Depth leaves the colour alone. Skybox clears it as well, so the background colour shows
    // where no skybox is set.
    if (clear_ != CameraClearFlags::Nothing)
        device.Clear(clear_ != CameraClearFlags::Depth, true, bg);
    if (clear_ == CameraClearFlags::Skybox && RenderSettings::skybox()) {
        qv::BlitBound(ctx.view, nullptr, RenderSettings::skybox(), -1);
        ctx.BindCamera();
    }

    auto runBuffers = [&](int stage) {
        // The map is ordered by event number, so events sharing a stage run in ascending order,
        // and buffers of one event in the order they were added.
        for (auto& [evt, list] : buffers_) {
            if (Stage(evt) != stage) continue;
            auto& snapshot = nest.s.buffers;
            // The copy lets a buffer change this event's list while it executes, and holds each
            // buffer until the loop is done.
            snapshot.assign(list.begin(), list.end());
            for (auto& b : snapshot) {
                if (!b) continue;
                b->Execute(ctx);
                ctx.BindCamera();
            }
        }
    };

    // Gather the draws: one item per sub-mesh with a material.
    auto& opaque = nest.s.opaque;
    auto& transparent = nest.s.transparent;
    opaque.clear();
    transparent.clear();
    for (auto& ref : visible) {
        Renderer* r = ref.Get();
        // Checked again, as the handlers above may have disabled or destroyed it or changed its
        // mesh.
        if (!r || !r->isActiveAndEnabled()) continue;
        Mesh* m = r->drawnMesh();
        if (!m) continue;
        float dist = Vector3::Distance(r->bounds().center, view.cameraPosition);
        auto& mats = r->materialList();
        // The shorter of the two counts wins: three sub-meshes with two materials draw sub-meshes
        // 0 and 1.
        for (int s = 0; s < m->subMeshCount() && s < int(mats.size()); ++s) {
            Material* mat = mats[size_t(s)].Get();
            if (!mat || !mat->shader()) continue;
            Item it{r,
                    m,
                    mat,
                    s,
                    mat->ResolvedQueue(),
                    SortingGroup::SortingOrderOf(*r),
                    dist,
                    -1,
                    int(opaque.size() + transparent.size())};
            (it.queue <= 2500 ? opaque : transparent).push_back(it);
        }
    }
    // A copy, so that the sorts and the draw loop below agree even if a handler or buffer changes
    // the setting.
    bool orderFirst = orderFirst_;
    auto before = [orderFirst](const Item& a, const Item& b) {
        // With queue 3000, order 0 against queue 2450, order 5, the first goes ahead when order
        // comes first, otherwise the second.
        if (orderFirst && a.order != b.order) return a.order < b.order;
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.order < b.order;
    };
    // Opaque: renderers that can share a draw form a group, and groups go front to back by
    // their nearest member.
    std::sort(opaque.begin(), opaque.end(), [](const Item& a, const Item& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.index < b.index;
    });
    // From here the index is the rank by distance, so members of a group stay front to back in the
    // later sort.
    for (size_t i = 0; i < opaque.size(); ++i) opaque[i].index = int(i);
    auto& leaders = nest.s.leaders;
    leaders.clear();
    // Items come nearest first, so the one that opens a group is its nearest and group numbers
    // rise with distance.
    for (auto& it : opaque) {
        for (size_t g = 0; g < leaders.size(); ++g) {
            Item* l = leaders[g];
            if (l->mesh == it.mesh && l->material == it.material && l->submesh == it.submesh &&
                l->queue == it.queue && l->order == it.order) {
                // Stands in for a missing block, so a renderer without one can share a group with
                // one whose block is empty.
                static const qv::PropertySet none;
                const qv::PropertySet* a = l->renderer->drawBlock();
                const qv::PropertySet* b = it.renderer->drawBlock();
                bool same = (a ? *a : none).SameAs(b ? *b : none, kColor);
                if (same) {
                    it.group = int(g);
                    break;
                }
            }
        }
        if (it.group < 0) {
            it.group = int(leaders.size());
            leaders.push_back(&it);
        }
    }
    // Members of a group share queue and order, so this sort leaves each group in one unbroken
    // stretch, which drawRuns relies on.
    std::sort(opaque.begin(), opaque.end(), [&](const Item& a, const Item& b) {
        if (before(a, b) || before(b, a)) return before(a, b);
        return a.group != b.group ? a.group < b.group : a.index < b.index;
    });
    std::sort(transparent.begin(), transparent.end(), [&](const Item& a, const Item& b) {
        if (before(a, b) || before(b, a)) return before(a, b);
        // Farthest first, so that nearer surfaces blend over those behind them.
        return a.distance != b.distance ? a.distance > b.distance : a.index < b.index;
    });

    auto& instances = nest.s.instances;
    // Splits the range from..to, end excluded, into runs of neighbours that share a batch and
    // issues one request for each. An empty range draws nothing.
    auto drawRuns = [&](std::vector<Item>& items, size_t from, size_t to, bool byGroup) {
        for (size_t i = from; i < to;) {
            size_t j = i + 1;
            auto sameBatch = [&](const Item& a, const Item& b) {
                if (byGroup) return a.group == b.group;
                // Neighbours in the back-to-front order only, so the order holds.
                if (a.mesh != b.mesh || a.material != b.material || a.submesh != b.submesh)
                    return false;
                const qv::PropertySet *x = a.renderer->drawBlock(), *y = b.renderer->drawBlock();
                return x == y || (x && y && x->SameAs(*y, kColor));
            };
            while (j < to && j - i < size_t(kMaxInstances) && sameBatch(items[i], items[j])) ++j;
            instances.clear();
            for (size_t k = i; k < j; ++k) {
                Renderer* r = items[k].renderer;
                // Each instance is built with its own renderer's block, while the request below
                // carries the block of the run's first item.
                instances.push_back(qv::MakeInstance(r->transform()->localToWorldMatrix(),
                                                     items[k].material, r->drawBlock()));
            }
            qv::DrawRequest req;
            req.mesh = items[i].mesh;
            req.submesh = items[i].submesh;
            req.material = items[i].material;
            req.block = items[i].renderer->drawBlock();
            req.instances = instances.data();
            req.count = int(instances.size());
            req.replacement = hasReplacement_ ? replacement_.Get() : nullptr;
            req.replacementTag = replacementTag_;
            // With a replacement set but its reference null, nothing is drawn, not even with the
            // renderers' own shaders.
            if (!hasReplacement_ || req.replacement) qv::Draw(ctx.view, req);
            i = j;
        }
    };

    runBuffers(0);
    if (!orderFirst) {
        drawRuns(opaque, 0, opaque.size(), true);
        runBuffers(1);
        drawRuns(transparent, 0, transparent.size(), false);
    } else {
        // A camera that sorts by order first (the UI's) draws order by order, each order's
        // opaque renderers before its transparent ones, so that the order holds across queues.
        runBuffers(1);
        size_t i = 0, j = 0;
        while (i < opaque.size() || j < transparent.size()) {
            // The lowest order still waiting in either list; both are sorted by order first.
            // Opaque orders 0, 2 and transparent 0, 1 give passes 0, 1, 2. Each pass consumes at
            // least one item, so the loop ends.
            int order = i < opaque.size() ? opaque[i].order : transparent[j].order;
            if (j < transparent.size()) order = std::min(order, transparent[j].order);
            size_t i2 = i, j2 = j;
            while (i2 < opaque.size() && opaque[i2].order == order) ++i2;
            while (j2 < transparent.size() && transparent[j2].order == order) ++j2;
            drawRuns(opaque, i, i2, true);
            drawRuns(transparent, j, j2, false);
            i = i2;
            j = j2;
        }
    }
    runBuffers(2);
    onPostRender.Invoke(this);
    // Restored after the post-render handlers, so current() still names this camera inside them.
    Current() = outer;
    --nesting_;
}

}  // namespace Engine
