// A straight-path search through MapManager from Lua, against the bare Detour calls it stands
// for (nearest polygons, the corridor, the straight path) on the same maze of 5,698 polygons,
// built straight into Detour's data. The counter "ratio" is Lua's time over Detour's.
#include <benchmark/benchmark.h>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>

#include <chrono>
#include <vector>

#include <lua.hpp>

#include "base/Thread.h"
#include "maps/navigation/MapManager.h"
#include "navigation/NavMeshFile.h"
#include "scene/Node.h"
#include "scene/World.h"
#include "script/Vm.h"

namespace {

// Builds one maze in two forms, a NavMeshFile for MapManager and raw tile data for Detour, and
// times the same eight searches on each side per iteration. Open() and Vertex() define the maze
// for both, so the two meshes have the same cells and corners. The totals of path points must
// match, or the run is reported as an error.
constexpr int N = 80;  // cells a side; every 8th column is a wall with a gap at one end

// The nine walls stand at x = 8, 16 to 72, with gaps two cells wide at alternating ends: wall 8 is
// open at z 0 and 1, wall 16 at z 78 and 79. That closes 9 * 78 = 702 of 6,400 cells and leaves
// 5,698. Cells outside the grid count as closed, so neighbour lookups need no bounds check.
bool Open(int x, int z) {
    if (x < 0 || z < 0 || x >= N || z >= N) return false;
    if (x % 8 != 0 || x == 0) return true;
    return (x / 8) % 2 ? z < 2 : z >= N - 2;
}

// Corner number with z running fastest, as in the loops that fill the vertex lists; the orders
// must agree. The largest is 80 * 81 + 80 = 6560, which fits 16 bits.
int Vertex(int x, int z) {
    return x * (N + 1) + z;
}

// The maze as our file: each open cell a square, corners in ascending area order.
Engine::NavMeshFile MazeFile() {
    Engine::NavMeshFile f;
    for (int x = 0; x <= N; ++x)
        for (int z = 0; z <= N; ++z) f.vertices.insert(f.vertices.end(), {float(x), 0, float(z)});
    for (int x = 0; x < N; ++x)
        for (int z = 0; z < N; ++z)
            if (Open(x, z))
                f.polygons.push_back({{uint16_t(Vertex(x, z)), uint16_t(Vertex(x + 1, z)),
                                       uint16_t(Vertex(x + 1, z + 1)), uint16_t(Vertex(x, z + 1))},
                                      1,
                                      1});
    return f;
}

// The same maze handed to Detour directly, on a grid of unit cells.
struct Bare {
    dtNavMesh* mesh = dtAllocNavMesh();
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    dtQueryFilter filter;

    Bare() {
        std::vector<unsigned short> verts;
        for (int x = 0; x <= N; ++x)
            for (int z = 0; z <= N; ++z)
                verts.insert(verts.end(), {(unsigned short)x, 0, (unsigned short)z});
        // Polygon numbers in scan order, -1 for walls. Completed before any polygon is written,
        // because a cell links to neighbours at x + 1 and z + 1 that come later in the scan.
        std::vector<int> index(N * N, -1);
        int count = 0;
        for (int x = 0; x < N; ++x)
            for (int z = 0; z < N; ++z)
                if (Open(x, z)) index[x * N + z] = count++;
        // 0xFFFF tells Detour that an edge has no neighbour. Open() is asked first, so index is
        // not read outside the grid.
        auto at = [&](int x, int z) {
            return Open(x, z) ? (unsigned short)index[x * N + z] : (unsigned short)0xFFFF;
        };
        // Twelve entries per polygon: six corner slots, then six neighbour slots, matching nvp =
        // 6. The squares use four of each and the rest stay 0xFFFF, which means unused.
        std::vector<unsigned short> polys(size_t(count) * 12, 0xFFFF);
        std::vector<unsigned short> flags(size_t(count), 1);
        std::vector<unsigned char> areas(size_t(count), 0);
        for (int x = 0; x < N; ++x)
            for (int z = 0; z < N; ++z) {
                if (!Open(x, z)) continue;
                unsigned short* p = &polys[size_t(index[x * N + z]) * 12];
                p[0] = (unsigned short)Vertex(x, z);
                p[1] = (unsigned short)Vertex(x, z + 1);
                p[2] = (unsigned short)Vertex(x + 1, z + 1);
                p[3] = (unsigned short)Vertex(x + 1, z);
                // Slot 6 + j holds the neighbour across the edge from corner j to the next one.
                // Edge 0 runs from (x, z) to (x, z + 1), so its neighbour is the cell at x - 1.
                p[6] = at(x - 1, z);
                p[7] = at(x, z + 1);
                p[8] = at(x + 1, z);
                p[9] = at(x, z - 1);
            }
        dtNavMeshCreateParams params{};
        params.verts = verts.data();
        params.vertCount = int(verts.size() / 3);
        params.polys = polys.data();
        params.polyFlags = flags.data();
        params.polyAreas = areas.data();
        params.polyCount = count;
        params.nvp = 6;
        params.walkableHeight = 2;
        params.walkableRadius = 0.5f;
        params.walkableClimb = 0.9f;
        // With a cell size of 1 and the lower bound left at zero, the integer corners are world
        // positions as they stand.
        params.bmax[0] = params.bmax[2] = float(N);
        params.bmax[1] = 1;
        params.cs = params.ch = 1;
        params.buildBvTree = true;
        unsigned char* data = nullptr;
        int size = 0;
        // DT_TILE_FREE_DATA hands the buffer to the mesh, which frees it later, so it is not freed
        // here. The query's 8,192 search nodes exceed the number of polygons.
        if (!dtCreateNavMeshData(&params, &data, &size) ||
            dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA)) ||
            dtStatusFailed(query->init(mesh, 8192)))
            std::abort();
        filter.setIncludeFlags(0xFFFF);
    }
    // The query works on the mesh, so it is freed first.
    ~Bare() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
    // Snaps both ends to the nearest polygon, finds the corridor of polygons between them, then
    // pulls it into a straight path. Returns the number of path points, at most 255.
    int Straight(const float* s, const float* e) {
        const float ext[3] = {2, 4, 2};
        dtPolyRef from, to;
        float ns[3], ne[3], points[255 * 3];
        dtPolyRef corridor[4096], refs[255];
        int n = 0, count = 0;
        query->findNearestPoly(s, ext, &filter, &from, ns);
        query->findNearestPoly(e, ext, &filter, &to, ne);
        query->findPath(from, to, ns, ne, &filter, corridor, &n, 4096);
        query->findStraightPath(ns, ne, corridor, n, points, nullptr, refs, &count, 255, 0);
        return count;
    }
};

// Start and end of each search, three floats apiece. The Lua text below repeats the same numbers;
// change both together, or the point totals may differ. The first pair has to cross all nine
// walls.
constexpr float Pairs[][6] = {{0.5f, 0, 0.5f, 79.5f, 0, 79.5f},
                              {3.5f, 0, 40.5f, 60.5f, 0, 10.5f},
                              {79.5f, 0, 0.5f, 0.5f, 0, 79.5f},
                              {20.5f, 0, 70.5f, 50.5f, 0, 30.5f}};

void FindStraightPathFromLua(benchmark::State& state) {
    qv::MarkMainThread();
    Engine::World::Get().Clear();
    Bare bare;
    qv::Vm vm;
    Engine::Ref<Engine::Node> node(new Engine::Node("maps"));
    auto* maps = node->AddComponent<QVGame::MapManager>();
    bool loaded = false;
    // The flag is tested on the next line, so the callback has to run before LoadNavData returns.
    maps->LoadNavData("maze", MazeFile().Write(), [&](bool ok, std::string) { loaded = ok; });
    if (!loaded) std::abort();
    // The end points are made once here, outside the timed loop. The script looks up
    // MapManager.instance as it runs, so the component must exist by now. The index (i - 1) % 4 +
    // 1 visits the pairs in the same order as i % 4 on the C++ side.
    vm.Run(R"(
        local V, mm = Engine.Vector3, MapManager.instance
        local pairs = {{0.5, 0, 0.5, 79.5, 0, 79.5}, {3.5, 0, 40.5, 60.5, 0, 10.5},
                       {79.5, 0, 0.5, 0.5, 0, 79.5}, {20.5, 0, 70.5, 50.5, 0, 30.5}}
        local from, to = {}, {}
        for i, p in ipairs(pairs) do from[i], to[i] = V(p[1], p[2], p[3]), V(p[4], p[5], p[6]) end
        function loop(n)
            local total = 0
            for i = 1, n do
                local k = (i - 1) % 4 + 1
                total = total + mm:FindStraightPath(from[k], to[k], 0xFFFF).length
            end
            return total
        end)",
           "setup");
    lua_State* L = vm.state();
    using Clock = std::chrono::steady_clock;
    Clock::duration lua{}, detour{};
    long luaPoints = 0, detourPoints = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        lua_getglobal(L, "loop");
        // Eight searches, each pair twice, as in the Detour loop below. The pop after the call
        // keeps the Lua stack level over the iterations.
        lua_pushinteger(L, 8);
        lua_call(L, 1, 1);
        luaPoints += long(lua_tointeger(L, -1));
        lua_pop(L, 1);
        auto t1 = Clock::now();
        for (int i = 0; i < 8; ++i) detourPoints += bare.Straight(Pairs[i % 4], Pairs[i % 4] + 3);
        auto t2 = Clock::now();
        lua += t1 - t0;
        detour += t2 - t1;
    }
    if (luaPoints != detourPoints) state.SkipWithError("the two searches disagree");
    // Both durations use the same clock, so their units cancel out.
    state.counters["ratio"] = double(lua.count()) / double(detour.count());
    state.counters["points"] = double(luaPoints) / double(state.iterations() * 8);
    // The script's loop function still refers to the map manager, so the VM is closed before the
    // node is released and the scene cleared.
    vm.Close();
    node = nullptr;
    Engine::World::Get().Clear();
}
BENCHMARK(FindStraightPathFromLua)->Unit(benchmark::kMicrosecond);

}  // namespace
