-- Effect helpers and small components: tint fades through property blocks (and the shaders
-- honour the tint), showing undoes exactly the shift that hiding applied, material copies are
-- made once, the sector warning, clip planes, control points, camera offsets, texture swaps,
-- string signals and trail clearing.
local function near(a, b, what) assert(math.abs(a - b) < 1e-4, (what or "") .. ": " .. tostring(a) .. " ~= " .. tostring(b)) end
Engine.Node("timer"):AddComponent(Timer)
local block = Engine.MaterialPropertyBlock()
local function alpha(r) r:GetPropertyBlock(block); return block:GetColor("_UiTintColor").a end

-- A red particle cloud in front of the camera.
local cam = Engine.Node("cam"):AddComponent(Engine.Camera)
cam.clearFlags = Engine.CameraClearFlags.SolidColor
cam.backgroundColor = Engine.Color(0, 0, 0, 1)
local fx = Engine.Node("fx")
fx.transform.position = Engine.Vector3(0, 0, 5)
local ps = fx:AddComponent(Engine.ParticleSystem)
ps.startSpeed, ps.startSize, ps.startLifetime, ps.rateOverTime = 0, 2, 100, 30
ps.startColor, ps.endColor = Engine.Color(1, 0, 0, 1), Engine.Color(1, 0, 0, 1)
ps.sharedMaterial = Engine.Material(Engine.Shader.Find("QV/Particles/Billboard"))
frames(2, 0.125)
assert(Engine.Graphics.ReadPixel(nil, 160, 90).r > 0.9)

assert(EffectUtilEx.TweenAlpha(nil, 1, 0, 0.5) == -1)
local id = EffectUtilEx.TweenAlpha(fx, 1, 0, 0.5)
assert(id >= 0 and alpha(ps) == 1)
frames(2, 0.125)
near(alpha(ps), 0.984375, "a quarter through the ease-in")
frames(4, 0.125)
assert(alpha(ps) == 0, "exactly the end")
assert(Engine.Graphics.ReadPixel(nil, 160, 90).r < 0.05, "the shader honours the tint")
EffectUtilEx.TweenAlpha(fx, 0, 1, 0)
assert(alpha(ps) == 1, "no fade time: the end value at once")
EffectUtilEx.TweenAlpha(fx, 0, 1, 0.5)
frames(2, 0.125)
near(alpha(ps), 0.578125, "a quarter through the ease-out")

-- Hidden with animators, the effect moves away and comes back exactly.
fx:AddComponent(Engine.Animator)
fx.transform.localPosition = Engine.Vector3(0, 0, 5)
EffectUtilEx.SetEffectVisible(fx, false, 100)
assert(fx.activeSelf and fx.transform.localPosition.x == 100 and ps.particleCount == 0)
EffectUtilEx.SetEffectVisible(fx, true, 100)
assert(fx.transform.localPosition.x == 0, "back where it was")
EffectUtilEx.SetEffectVisible(fx, true, 100)
assert(fx.transform.localPosition.x == 0, "showing twice moves nothing")
local plain = Engine.Node("plain")
EffectUtilEx.SetEffectVisible(plain, false, 10000)
assert(not plain.activeSelf and plain.transform.localPosition.x == 0)

-- Material copies once per renderer.
local m1 = EffectUtilEx.GetMaterials(ps)
local m2 = EffectUtilEx.GetMaterials(ps)
assert(#m1 == 1 and m1[1] == m2[1] and EffectUtilEx.GetMaterials(nil) == nil)

-- Sector warning.
local sector = Engine.Node("sector")
local g = Engine.Node("guadian"); g.transform:SetParent(sector.transform, false)
local sectorMat = Engine.Material(Engine.Shader.Find("QV/Effects/TwoTexture"))
for _, name in ipairs({ "edge01", "edge02", "sphere01", "sphere02" }) do
    local n = Engine.Node(name); n.transform:SetParent(g.transform, false)
    if name:find("sphere") then
        n:AddComponent(Engine.MeshFilter)
        n:AddComponent(Engine.MeshRenderer).sharedMaterial = sectorMat
    end
end
EffectUtil.SetSectorEffect(sector, 1, 90, 0.25)
near(g.transform:Find("edge01").localEulerAngles.z, 45); near(g.transform:Find("edge02").localEulerAngles.z, 45)
local st = sectorMat:GetVector("_SubTex_ST")
near(st.z, 0.5); near(st.w, 0); near(st.x, 1)

-- Clip plane through a node at (0, 2, 0) turned upside down.
local planeNode = Engine.Node("plane")
planeNode.transform.position = Engine.Vector3(0, 2, 0)
planeNode.transform.eulerAngles = Engine.Vector3(180, 0, 0)
local clip = planeNode:AddComponent(EffectClipPlane)
clip.renderers = { ps }
frames(1)
ps:GetPropertyBlock(block)
local v = block:GetVector("_ClipPanel")
near(v.x, 0); near(v.y, -1); near(v.z, 0); near(v.w, -2)

-- Control points: ten units away stretches to 2, on the target to 0.00002.
local cp = Engine.Node("cp"):AddComponent(EffectControlPoint)
local target = Engine.Node("target"); target.transform:SetParent(cp.transform, false)
local point = Engine.Node("point"); point.transform:SetParent(cp.transform, false)
cp.controlTargets, cp.controlPoint = { target.transform }, point.transform
cp:SetToLocalControlPoint(0, 0, 10)
frames(1)
near(target.transform.localScale.z, 2)
cp:SetToLocalControlPoint(0, 0, 0)
frames(1)
near(target.transform.localScale.z, 0.00002)

-- Offset by a camera pitched down 30 degrees: 30 units up.
local off = Engine.Node("offset")
off.transform.localPosition = Engine.Vector3(1, 1, 1)
local eo = off:AddComponent(EffectOffset)
local marker = Engine.Node("eye")
marker.transform.localEulerAngles = Engine.Vector3(30, 0, 0)
eo.Target = marker.transform
frames(1)
near(off.transform.localPosition.y, 31)
marker.transform.localEulerAngles = Engine.Vector3(330, 0, 0)
frames(1)
near(off.transform.localPosition.y, -29)

-- Texture swaps: a short UI list falls back to the listed materials; -1 changes nothing.
local ct = Engine.Node("ct"):AddComponent(EffectControlTexture)
local a, b, c = Engine.Material(sectorMat), Engine.Material(sectorMat), Engine.Material(sectorMat)
ct.materials = { a, b, c }
ct.cloneMaterials = { Engine.Material(sectorMat), Engine.Material(sectorMat) }
local tex = Engine.Texture2D(2, 2)
ct:SetTexture(2, tex, Engine.Vector2(0.5, 0), Engine.Vector2(2, 2))
assert(c.mainTexture == tex)
near(c:GetVector("_MainTex_ST").z, 0.5)
ct:SetTexture(-1, nil, Engine.Vector2(), Engine.Vector2())
assert(c.mainTexture == tex)

-- String signals and trail clearing.
local said
local ev = Engine.Node("ev"):AddComponent(EffectEvent)
ev:Dispatch("ignored")
ev.callback = function(s) said = s end
ev:Dispatch("boom")
assert(said == "boom")
local trailNode = Engine.Node("trail")
local trail = trailNode:AddComponent(Engine.TrailRenderer)
local clear = trailNode:AddComponent(TrailRenderAutoClear)
clear.trails = { trail }
frames(2)
assert(trail.positionCount > 0)
trailNode:SetActive(false); trailNode:SetActive(true)
assert(trail.positionCount == 0)
