-- A wandering NPC walks its route: arrivals in route order, actions for their length, the
-- animator's states, and the odd routes (one point, two points in one place).
local V = Engine.Vector3
local function clip(name, loop)
    local k = Engine.AnimationClip()
    k.name = name
    k:SetCurve("", "Transform", "localScale.x", Engine.AnimationCurve.Constant(0, 1, 1))
    if loop then k.wrapMode = Engine.WrapMode.Loop end
    return k
end
local template = Engine.Node("npc")
local ctrl = Engine.AnimatorController()
ctrl:AddState("stand", clip("stand", true))
ctrl:AddState("run", clip("run", true))
ctrl:AddState("wave", clip("wave", false))
template:AddComponent(Engine.Animator).runtimeAnimatorController = ctrl
template:SetActive(false)

local function point(x, z, action, anim, wait)
    local p = NpcPathPoint()
    p.position = V(x, 0, z)
    p.actionType = action or ENpcActionType.Nothing
    p.animName = anim or ""
    p.waitSeconds = wait or 0
    return p
end

local function npc(points, route)
    local node = Engine.Node("route")
    node:SetActive(false)
    local ai = node:AddComponent(WanderingNpcAI)
    ai.targetObjTemplate = template
    ai.pointList = points
    ai.routeGenerateType = route or ERouteGenerateType.Loop
    node:SetActive(true)
    local copy = node.transform:GetChild(0)
    copy.node:SetActive(true)
    return ai, copy
end

-- Arrivals: the route point the NPC stands on, each time it comes to rest there.
local function arrivals(copy, pts, seconds)
    local seen, last = {}, nil
    for _ = 1, math.floor(seconds / 0.05) do
        frames(1, 0.05)
        local at
        for i, p in ipairs(pts) do
            if V.Distance(copy.position, p.position) < 1e-3 then at = i - 1 end
        end
        if at and at ~= last then seen[#seen + 1] = at end
        last = at or last
    end
    return table.concat(seen, ",")
end

local tri = { point(0, 0), point(4, 0), point(4, 4) }
local _, copy = npc(tri, ERouteGenerateType.PingPong)
local got = arrivals(copy, tri, 7)
assert(got:sub(1, 13) == "0,1,2,1,0,1,2", got)
-- It faces along its way.
assert(copy.forward.x > 0.99 or copy.forward.z > 0.99 or copy.forward.x < -0.99 or copy.forward.z < -0.99)
Engine.Object.DestroyImmediate(copy.parent.node)

local _, loopCopy = npc({ point(0, 0), point(4, 0), point(4, 4) }, ERouteGenerateType.Loop)
got = arrivals(loopCopy, tri, 9)
assert(got:sub(1, 11) == "0,1,2,0,1,2", got)
Engine.Object.DestroyImmediate(loopCopy.parent.node)

local _, rndCopy = npc({ point(0, 0), point(4, 0), point(4, 4) }, ERouteGenerateType.Random)
got = arrivals(rndCopy, tri, 12)
local prev
for n in got:gmatch("%d") do
    assert(n ~= prev, "random picked the same point twice: " .. got)
    prev = n
end
Engine.Object.DestroyImmediate(rndCopy.parent.node)

-- An unlisted state has length -1: with a wait of 3 it plays 2 seconds and never idles; with
-- a wait of 1 nothing plays and the NPC leaves at once.
local wave = { point(0, 0, ENpcActionType.PlayAnim, "wave", 3), point(8, 0) }
local _, waveCopy = npc(wave)
local animator = waveCopy.node:GetComponent(Engine.Animator)
frames(30, 0.05)
assert(animator:GetCurrentAnimatorStateInfo(0):IsName("wave"))
assert(V.Distance(waveCopy.position, V(0, 0, 0)) < 1e-3, "still waving")
frames(16, 0.05)
assert(waveCopy.position.x > 0, "left after two seconds")
frames(10, 0.05)
assert(animator:GetCurrentAnimatorStateInfo(0):IsName("run"))
Engine.Object.DestroyImmediate(waveCopy.parent.node)

local _, quickCopy = npc({ point(0, 0, ENpcActionType.PlayAnim, "wave", 1), point(8, 0) })
frames(3, 0.05)
assert(quickCopy.position.x > 0, "a non-positive duration moves on at once")
Engine.Object.DestroyImmediate(quickCopy.parent.node)

-- Two points in one place: a move of no time that keeps the rotation; one point: it stays.
local _, same = npc({ point(2, 2), point(2, 2) })
local before = same.rotation
frames(20, 0.05)
assert(V.Distance(same.position, V(2, 0, 2)) < 1e-3)
local r = same.rotation
assert(r.x == r.x and r.y == before.y and r.w == before.w, "no NaN, rotation kept")
Engine.Object.DestroyImmediate(same.parent.node)
local _, lone = npc({ point(3, 1) })
frames(20, 0.05)
assert(V.Distance(lone.position, V(3, 0, 1)) < 1e-3)
