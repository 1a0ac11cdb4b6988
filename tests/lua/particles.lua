-- Particle systems: a system simulated to t holds the particles of one that played for t and
-- goes on the same way; the time scale slows systems but not those on real time; a system
-- stepped by hand is not stepped again that frame; sub-emitters follow their parents' deaths;
-- each system is one draw; lines and trails are strips toward the camera.
local function near(a, b, what) assert(math.abs(a - b) < 1e-3, (what or "") .. ": " .. tostring(a) .. " ~= " .. tostring(b)) end

local function system(name, space)
    local n = Engine.Node(name)
    local ps = n:AddComponent(Engine.ParticleSystem)
    ps.rateOverTime, ps.startLifetime, ps.startSpeed, ps.startDelay = 20, 0.4, 2, 0.1
    ps.gravityModifier, ps.burstCount, ps.duration = 0.5, 3, 1
    ps.simulationSpace = space or Engine.ParticleSystemSimulationSpace.World
    return n, ps
end

local function same(a, b)
    local pa, pb = a:GetParticles(), b:GetParticles()
    assert(#pa == #pb and #pa > 0, #pa .. " particles against " .. #pb)
    for i = 1, #pa do
        near(pa[i].position.x, pb[i].position.x, "x" .. i)
        near(pa[i].position.y, pb[i].position.y, "y" .. i)
        near(pa[i].position.z, pb[i].position.z, "z" .. i)
        near(pa[i].remainingLifetime, pb[i].remainingLifetime, "life" .. i)
    end
end

-- Played for about 0.5 s in frames against simulated to it at once, in world space and moved.
local playedNode, played = system("played")
local cutNode, cut = system("cut")
playedNode.transform.position = Engine.Vector3(1, 2, 3)
cutNode.transform.position = Engine.Vector3(1, 2, 3)
cut:Stop()
-- (31 frames: no emission or death falls on the end of the step.)
frames(31, 1 / 60)
cut:Simulate(31 / 60, true, true)
same(played, cut)
near(cut.time, 31 / 60 - 0.1, "playback time after the delay")
cut:Play()
frames(20, 1 / 60)
same(played, cut)

-- Time scale: game-time systems stop, real-time ones go on.
local _, realTime = system("real")
realTime.useUnscaledTime, realTime.startDelay = true, 0
local countBefore = played:GetParticles()[1].remainingLifetime
Engine.Time.timeScale = 0
local realBefore = realTime.time
frames(6, 0.05)
near(played:GetParticles()[1].remainingLifetime, countBefore, "frozen at time scale 0")
near(realTime.time, realBefore + 0.3, "real time")
Engine.Time.timeScale = 1

-- Stepped by hand in a frame's update: not stepped again by that frame.
local _, manual = system("manual")
manual.startDelay, manual.duration = 0, 5
manual:Stop()
manual:Simulate(0, true, true)
local driver = Engine.Node("driver"):AddComponent(LuaBehaviour)
driver:SetTable({ update = function()
    manual:Simulate(0.01, false, false)
    manual:Play(false)
end })
frames(10, 0.1)
near(manual.time, 0.1, "only the hand's 10 x 0.01 s")
assert(manual.isPlaying)
driver.enabled = false

-- Pause, clear, stop.
played:Pause()
local t = played.time
frames(3)
near(played.time, t, "paused")
played:Clear()
assert(played.particleCount == 0)
played:Play()
played:Stop()
frames(30, 0.1)
assert(played.isStopped and played.particleCount == 0)

-- Sub-emitters: each death of the parent emits one particle of the child where it died.
local parentNode, parent = system("parent", Engine.ParticleSystemSimulationSpace.World)
parent.gravityModifier, parent.startDelay, parent.burstCount = 0, 0, 0
parent.rateOverTime, parent.startLifetime, parent.startSpeed, parent.shapeAngle = 10, 0.25, 4, 0
local childNode, child = system("child", Engine.ParticleSystemSimulationSpace.World)
child.rateOverTime, child.burstCount, child.startLifetime, child.startSpeed = 0, 0, 10, 0
child.gravityModifier = 0
local sub = Engine.ParticleSystem.SubEmitter()
sub.system, sub.type, sub.count = child, Engine.ParticleSystemSubEmitterType.Death, 1
parent.subEmitters[1] = sub
parent:Simulate(0.55, false, true)
assert(child.particleCount == 4, child.particleCount)  -- born at 0, .1, .2, .3; died by .55
for _, p in ipairs(child:GetParticles()) do near(p.position.z, 1, "died one unit ahead") end

-- Local space follows the node; world space stays where it was born.
local localNode, localPs = system("local", Engine.ParticleSystemSimulationSpace.Local)
localPs:Simulate(0.3, true, true)
local before = localPs:GetParticles()[1].position
localNode.transform.position = Engine.Vector3(5, 0, 0)
near(localPs:GetParticles()[1].position.x, before.x, "local positions do not move")

-- Custom space: particles ride with the custom node. EffectUtil switches world systems only.
local space = Engine.Node("space")
local customNode, custom = system("custom", Engine.ParticleSystemSimulationSpace.World)
local keepLocal = customNode:AddComponent(Engine.ParticleSystem)
keepLocal.simulationSpace = Engine.ParticleSystemSimulationSpace.Local
EffectUtil.SetNodeSimulationSpaceCustom(customNode, space.transform, Engine.ParticleSystemSimulationSpace.Custom)
assert(custom.simulationSpace == Engine.ParticleSystemSimulationSpace.Custom and custom.customSimulationSpace == space.transform)
assert(keepLocal.simulationSpace == Engine.ParticleSystemSimulationSpace.Local)
custom.gravityModifier = 0
custom:Simulate(0.3, false, true)
custom:Pause(false)
local mesh0 = custom:GetParticles()[1].position
space.transform.position = Engine.Vector3(0, 50, 0)
near(custom:GetParticles()[1].position.y, mesh0.y, "held in the custom node's space")
custom:Play(false)
frames(1, 0.01)
assert(custom.bounds.center.y > 45, "drawn where the custom node took them: " .. tostring(custom.bounds.center))
customNode:SetActive(false)

-- Drawing: one draw per system, coloured by the particle colour.
for _, n in ipairs({ playedNode, cutNode, parentNode, childNode, localNode }) do n:SetActive(false) end
realTime.node:SetActive(false)
manual.node:SetActive(false)
local cam = Engine.Node("cam"):AddComponent(Engine.Camera)
cam.clearFlags = Engine.CameraClearFlags.SolidColor
cam.backgroundColor = Engine.Color(0, 0, 0, 1)
local mat = Engine.Material(Engine.Shader.Find("QV/Particles/Billboard"))
local function red(x)
    local n, ps = system("red" .. x)
    n.transform.position = Engine.Vector3(x, 0, 5)
    ps.startSpeed, ps.gravityModifier, ps.startDelay, ps.startSize = 0, 0, 0, 1.5
    ps.startLifetime, ps.rateOverTime, ps.burstCount = 10, 50, 0
    ps.startColor = Engine.Color(1, 0, 0, 1)
    ps.endColor = Engine.Color(1, 0, 0, 1)
    ps.sharedMaterial = mat
    return ps
end
local a, b = red(-2), red(2)
frames(2)
local draws = Engine.Graphics.drawCalls
frames(1)
assert(Engine.Graphics.drawCalls - draws == 2, "one draw a system: " .. (Engine.Graphics.drawCalls - draws))
local at = cam:WorldToScreenPoint(Engine.Vector3(2, 0, 5))
local px = Engine.Graphics.ReadPixel(nil, math.floor(at.x), math.floor(at.y))
assert(px.r > 0.9 and px.g < 0.1, tostring(px))
assert(Engine.Graphics.ReadPixel(nil, 160, 90).r < 0.1, "nothing between them")

-- A clip plane through the middle cuts the right system away.
local block = Engine.MaterialPropertyBlock()
block:SetVector("_ClipPanel", Engine.Vector4(1, 0, 0, 1))
b:SetPropertyBlock(block)
frames(1)
assert(Engine.Graphics.ReadPixel(nil, math.floor(at.x), math.floor(at.y)).r < 0.1, "clipped")
a.node:SetActive(false)
b.node:SetActive(false)

-- A line across the view, and a trail behind a moving node.
local lineNode = Engine.Node("line")
local line = lineNode:AddComponent(Engine.LineRenderer)
line.sharedMaterial = Engine.Material(Engine.Shader.Find("QV/Particles/Line"))
line:SetPositions({ Engine.Vector3(-3, 0, 5), Engine.Vector3(3, 0, 5) })
line.startWidth, line.endWidth = 0.5, 0.5
line.startColor = Engine.Color(0, 1, 0, 1)
line.endColor = Engine.Color(0, 1, 0, 1)
frames(1)
local mid = Engine.Graphics.ReadPixel(nil, 160, 90)
assert(mid.g > 0.9 and mid.r < 0.1, tostring(mid))
assert(Engine.Graphics.ReadPixel(nil, 160, 160).g < 0.1, "the strip is thin")
local ok = pcall(function() line:SetPosition(2, Engine.Vector3()) end)
assert(not ok, "index out of range")
lineNode:SetActive(false)

local mover = Engine.Node("mover")
local trail = mover:AddComponent(Engine.TrailRenderer)
trail.time, trail.minVertexDistance = 0.5, 0.1
for i = 1, 10 do
    mover.transform.position = Engine.Vector3(i * 0.2, 0, 5)
    frames(1, 0.1)
end
-- Points older than half a second have fallen off; the head is where the node is.
assert(trail.positionCount >= 5 and trail.positionCount <= 7, trail.positionCount)
near(trail:GetPosition(trail.positionCount - 1).x, 2, "head")
trail:Clear()
assert(trail.positionCount == 0)
