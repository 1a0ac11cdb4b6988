-- The GPU-skinning player and its shared resources on hand-built animations: frame arithmetic,
-- speed, clip changes, events, visibility, effect states and materials, and the manager's
-- sharing and render queues.
local function clip(name, length, fps, wrap, events)
    local c = GPUSkinningClip()
    c.name, c.length, c.fps, c.wrapMode = name, length, fps, wrap
    local frames = {}
    for i = 1, math.ceil(length * fps) do frames[i] = GPUSkinningFrame() end
    c.frames = frames
    c.events = events or {}
    return c
end
local function event(frame, id)
    local e = GPUSkinningAnimEvent()
    e.frameIndex, e.eventId = frame, id
    return e
end
local Loop, Once = GPUSkinningWrapMode.Loop, GPUSkinningWrapMode.Once
local function animation(guid, quality)
    local a = GPUSkinningAnimation()
    a.guid, a.boneQuality = guid, quality or 2
    a.bones = { GPUSkinningBone() }
    a.clips = { clip("walk", 1, 30, Loop), clip("wave", 1, 30, Once, { event(3, 7), event(3, 8) }),
                clip("blink", 0.5, 25, Once), clip("hit", 0, 30, Once) }
    a.textureWidth, a.textureHeight = 9, 400
    return a
end
local shader = Engine.Shader.Find("QV/ModelGPUSkinning")
local function player(a)
    local res = GPUSkinningPlayerResources()
    res.anim = a
    local m = Engine.Material(shader)
    m.mainTexture = Engine.Texture2D.whiteTexture
    return GPUSkinningPlayer(Engine.Node("p"), res, m), res
end
local function sent(p, name)
    local b = Engine.MaterialPropertyBlock()
    p:GetMeshRenderer():GetPropertyBlock(b)
    return b:GetVector(name or "_GPUSkinning_FrameIndex_PixelSegmentation")
end

-- Frames of a 1 s, 30 fps clip, and of a Once clip of 12.5 frames that must not wrap to 0 at
-- its end.
local p = player(animation("a"))
assert(p:GetTotalFrame(p.res.anim.clips[1]) == 30)
for _, case in ipairs({ { "wave", 0, 0 }, { "wave", 0.5, 15 }, { "wave", 1, 29 },
                        { "blink", 0.98, 12 }, { "blink", 1, 12 } }) do
    p:Play(case[1], true, 0)
    p.NormalizedTime = case[2]
    assert(p:GetFrameIndex() == case[3], case[1] .. " at " .. case[2] .. ": " .. p:GetFrameIndex())
end
assert(GPUSkinningUtil.NormalizeTimeToFrameIndex(p.res.anim.clips[1], 0.5) == 15)
assert(GPUSkinningUtil.FrameIndexToNormalizedTime(p.res.anim.clips[4], 3) == 0)

-- A Loop clip steps a frame each 1/30 s; speed 2 halves the rate and blends towards the next
-- frame; 1.05 plays at the normal rate; 0 or less holds the time.
p:Play("walk", true, 0)
local t0 = p:GetCurrentTime()
p:Update(1 / 30)
assert(math.abs(p:GetCurrentTime() - t0 - 1 / 30) < 1e-6)
for _, case in ipairs({ { 2, 0.5, true }, { 1.05, 1, false }, { 0, 0, true }, { -1, 0, true } }) do
    p.speed = case[1]
    local before = p:GetCurrentTime()
    p:Update(0.1)
    assert(math.abs(p:GetCurrentTime() - before - 0.1 * case[2]) < 1e-5, "speed " .. case[1])
    assert(p.needLerp == case[3])
end
p.speed = 1

-- Restarting what plays: a running clip stays; a cross-fade before any clip is a plain play.
local q = player(animation("b"))
q:CrossFade("walk", 0.3)
assert(q.PlayingClipName == "walk" and q.CrossFadeTime == -1)
q:Update(0.2)
local at = q:GetCurrentTime()
q:CrossFade("walk", 0.3)
q:Play("walk", false, 0)
assert(q:GetCurrentTime() == at)
q:Play("nothing", true, 0)
assert(q.PlayingClipName == "walk")

-- A Once clip hands over to the default action; one that ends at once and names itself as the
-- next clip does not start itself again and again.
q:Play("wave", true, 0)
q:SetDefaultAction("walk", false)
q:Update(1.01)
assert(q.PlayingClipName == "walk" and q.NextClipName == "")
q:Play("hit", true, 0)
q:SetDefaultAction("hit", true)
q:Update(0.1)
assert(q.PlayingClipName == "hit" and q.NextClipName == "")

-- Events fire once when their frame is reached, the first of a frame only.
local heard = {}
q.onAnimEvent:Add(function(who, id) heard[#heard + 1] = id end)
q:Play("wave", true, 0)
for _ = 1, 10 do q:Update(1 / 60) end
assert(#heard == 1 and heard[1] == 7, table.concat(heard, ","))

-- A frame reached while unseen is sent once the player is seen again.
q:Play("walk", true, 0)
q:Update(0)
q.Visible = false
q:Update(0.2)
q:Update(0)
assert(sent(q).x == 0)
q.Visible = true
q:Update(0)
assert(sent(q).x == q:GetFrameIndex() and q:GetFrameIndex() > 0)

-- Effect states pick their shared material; alpha 0 still wants the transparent one.
local r, res = player(animation("c", 4))
r:Play("walk", true, 0)
local plain = r:GetCurrentMaterial()
assert(plain.material.name == "BONE4" and plain.material:IsKeywordEnabled("BONE2"))
r:StartRim(Engine.Color(1, 0, 0, 1), Engine.Color(0, 1, 0, 1), Engine.Vector4(1, 2, 3, 4), false)
r:SetAlpha(0)
r:Update(0)
local rim = r:GetCurrentMaterial()
assert(rim.material.name == "RIMALPHABONE4" and rim.material:GetInt("_SrcBlend") == 5)
assert(sent(r, "_BVEffect2").x == 0 and sent(r, "_RimParam").y == 2)
r:SetColor(Engine.Color(1, 1, 1, 1), true, true)
r:Update(0)
assert(sent(r, "_BVEffect2").x == 1.5 and r:GetCurrentMaterial().material.name == "RIMBRIEF_VARIANTSALPHABONE4")
r:StartUI()
local m = Engine.Matrix4x4.TRS(Engine.Vector3(0, 0, 0), Engine.Quaternion(0, 0, 0, 1), Engine.Vector3(1, 1, 1))
r:StartStencilShadow(Engine.Vector2(1, 1), m, m)
r:StopRim()
r:ResetColor()
r:SetColor(Engine.Color(1, 1, 1, 1), false, true)
assert(r:GetCurrentMaterial().material.renderQueue == 3000)
-- A shared material whose authored one had no main texture is kept, not rebuilt each time.
local bare = GPUSkinningPlayer(Engine.Node("bare"), res, Engine.Material(shader))
bare:Play("walk", true, 0)
local first = bare:GetCurrentMaterial()
bare:Update(0.1)
assert(bare:GetCurrentMaterial() == first)

-- The manager: one resources object an animation, shared by its models and freed with the
-- last; render queue bases rotate through 2630 ... 2960, 2600.
local manager = GPUSkinningPlayerMono.playerManager
local bytes = Engine.TextAsset(string.rep("\0", 9 * 400 * 8))
local function model(a)
    local n = Engine.Node("m")
    local mono = n:AddComponent(GPUSkinningPlayerMono)
    mono.anim, mono.mesh, mono.textureRawData = a, Engine.Mesh(), bytes
    mono.mtrl = Engine.Material(shader)
    mono.standName = "walk"
    mono:InitPlayer()
    return mono
end
local shared = animation("shared")
local m1, m2 = model(shared), model(shared)
assert(m1.uiRes == m2.uiRes and #m1.uiRes.players == 2 and m1.uiRes.texture ~= nil)
m1:InitPlayer()
assert(#m1.uiRes.players == 2)
local kept = m1.uiRes
Engine.Object.DestroyImmediate(m1.node)
assert(manager:GetAnimTexture("shared") ~= nil and #kept.players == 1)
Engine.Object.DestroyImmediate(m2.node)
assert(manager:GetAnimTexture("shared") == nil and kept.texture == nil)
-- An unseen model still moves its culling sphere, or it could never be seen again.
local roaming = model(animation("roam"))
frames(2)
roaming.player.Visible = false
roaming.node.transform.position = Engine.Vector3(7, 0, 0)
frames(2)
assert(not roaming.player.Visible and roaming.uiRes.cullingGroup.spheres[1].position.x == 7)
Engine.Object.DestroyImmediate(roaming.node)
local queues = {}
for i = 1, 14 do
    local m = model(animation("queue" .. i))
    queues[i] = manager.m_renderQueue
    Engine.Object.DestroyImmediate(m.node)
end
local start = queues[1]
for i = 2, 14 do
    local want = queues[i - 1] + 30
    if want >= 2990 then want = 2600 end
    assert(queues[i] == want, i .. ": " .. queues[i])
end
assert(start >= 2600 and start <= 2960)

-- A model whose animation fails its check gets no player.
local cyclic = animation("cyclic")
cyclic.bones[1].parentBoneIndex = 0
assert(model(cyclic).player == nil)

-- The bone texture is asked for once a guid through the registered loader and handed to every
-- model of that guid that exists when it arrives; without a loader nothing counts as in flight.
local function fresh(a)
    local n = Engine.Node("f")
    local mono = n:AddComponent(GPUSkinningPlayerMono)
    mono.anim, mono.mesh, mono.mtrl = a, Engine.Mesh(), Engine.Material(shader)
    mono.standName = "walk"
    mono:SetAnimTexturePath("models", "tex.bytes")
    mono:InitPlayer()
    return mono
end
local waiting = fresh(animation("late"))
assert(waiting.uiRes.texture == nil and #manager.m_loadingSet == 0)
local asked = {}
GPUSkinningPlayerMonoManager.RegisterResourceLoaderFunc(function(ab, asset, type, done)
    asked[#asked + 1] = { ab = ab, asset = asset, type = type, done = done }
end)
local a1 = animation("flight")
local f1, f2 = fresh(a1), fresh(a1)
assert(#asked == 1 and asked[1].ab == "models" and asked[1].asset == "tex.bytes")
assert(asked[1].type == Engine.TextAsset)
local f3 = fresh(a1)
assert(#asked == 1)
asked[1].done(bytes)
assert(f1.uiRes.texture ~= nil and f3.uiRes == f1.uiRes and manager:GetAnimTexture("flight"))
assert(fresh(animation("late")).uiRes.texture == nil and #asked == 2, "asked once a loader exists")

-- Its models all gone before it arrives: a newer model of that guid, which asked for nothing,
-- takes it; with no model left it is dropped.
local a2 = animation("gone")
local g1 = fresh(a2)
Engine.Object.DestroyImmediate(g1.node)
local g2 = fresh(a2)
assert(#asked == 3)
asked[3].done(bytes)
assert(g2.uiRes.texture ~= nil)
local a3 = animation("nobody")
Engine.Object.DestroyImmediate(fresh(a3).node)
asked[4].done(bytes)
assert(manager:GetAnimTexture("nobody") == nil)
-- A failed load leaves no texture and the guid free to be asked again.
local a4 = animation("failed")
local h1 = fresh(a4)
asked[5].done(nil)
assert(h1.uiRes.texture == nil)
fresh(a4)
assert(#asked == 6)
GPUSkinningPlayerMonoManager.RegisterResourceLoaderFunc(nil)
