-- Effect timing: delays follow the time scale while real-time particles ignore it; delayed
-- activation by the manager at a settable speed; end callbacks; spinning; pause and resume;
-- and an effect cut to a time holds what one that played that long holds.
local function near(a, b, what) assert(math.abs(a - b) < 1e-3, (what or "") .. ": " .. tostring(a) .. " ~= " .. tostring(b)) end

-- EffectDelay: hidden at the enable, shown after half a second of game time, and again later.
local d = Engine.Node("delayed")
d:SetActive(false)
d:AddComponent(EffectDelay).delayTime = 0.5
d:SetActive(true)
assert(not d.activeSelf)
frames(4, 0.1)
assert(not d.activeSelf)
frames(2, 0.1)
assert(d.activeSelf)
d:SetActive(false); d:SetActive(true)
assert(not d.activeSelf, "every enable delays again")

-- EffectDelayCut at speed 2 shows after about half its delay; at time scale 0 nothing counts,
-- but a real-time system goes on.
local c = Engine.Node("cut")
c:SetActive(false)
local cut = c:AddComponent(EffectDelayCut)
cut.delayTime = 1
c:SetActive(true)
assert(not c.activeSelf and EffectDelayManager.GetInstance().pendingCount == 1)
cut.curSpeed = 2
local fxNode = Engine.Node("realtime")
local ps = fxNode:AddComponent(Engine.ParticleSystem)
ps.startDelay, ps.duration = 0, 100
local ignore = fxNode:AddComponent(EffectIgnoreTimeScale)
local spin = Engine.Node("spin"):AddComponent(EffectSpinning)
spin.rotationSpeed, spin.duration = Engine.Vector3(0, 10, 0), 0.25
local ending = Engine.Node("ending"):AddComponent(EffectPlayEndCallback)
local ended = {}
ending.length, ending.callback = 0.3, function(l) ended[#ended + 1] = l end
Engine.Time.timeScale = 0
local psBefore = ps.time
frames(5, 0.1)
assert(not c.activeSelf and #ended == 0, "the scale freezes delays and callbacks")
assert(ps.time > psBefore, "real-time particles go on")
near(spin.transform.localEulerAngles.y, 50, "spinning is per frame")
near(spin.duration, 0.25, "but its duration counts game time")
Engine.Time.timeScale = 1
frames(4, 0.125)
assert(c.activeSelf and EffectDelayManager.GetInstance().pendingCount == 0)
assert(#ended == 1); near(ended[1], 0.3, "the length")
near(spin.transform.localEulerAngles.y, 70, "two more turns, then the duration is out")
assert(spin.duration == 0)

-- Pause and resume: the animator's speed and the system's time come back; resuming and
-- pausing again in one frame leaves the effect paused.
local fx = Engine.Node("fx")
local animator = fx:AddComponent(Engine.Animator)
animator.speed = 1.5
local sys = fx:AddComponent(Engine.ParticleSystem)
sys.startDelay, sys.duration = 0, 100
frames(3, 0.1)
EffectUtil.PauseEffect(fx)
local at = sys.time
assert(animator.speed == 0 and sys.isPaused)
frames(3, 0.1)
EffectUtil.ResumeEffect(fx)
EffectUtil.PauseEffect(fx)
frames(2, 0.1)
assert(animator.speed == 0 and sys.isPaused, "still paused")
EffectUtil.ResumeEffect(fx)
frames(1, 0.1)
near(animator.speed, 1.5, "speed back")
assert(sys.isPlaying)
near(sys.time, at, "time from the pause on")
frames(1, 0.1)
near(sys.time, at + 0.1, "and on from there")

-- Cutting: a fresh effect cut to 0.5 s holds what one that played 0.5 s holds.
local function skill(name)
    local root = Engine.Node(name)
    for i, delay in ipairs({ 0.2, 0.8 }) do
        local n = Engine.Node("ps" .. i)
        n.transform:SetParent(root.transform, false)
        local p = n:AddComponent(Engine.ParticleSystem)
        p.startDelay, p.rateOverTime, p.startLifetime, p.startSpeed, p.gravityModifier = delay, 15, 1, 3, 1
    end
    return root
end
local playedFx = skill("played")
frames(25, 0.02)
local cutFx = skill("cut")
ModelUtilEx.CutEffect(cutFx, 0.5, 1)
local comp = cutFx:GetComponent(CutSkillComponent)
assert(comp and comp.particleSystemCount == 2)
for i = 1, 2 do
    local a = playedFx.transform:GetChild(i - 1).node:GetComponent(Engine.ParticleSystem)
    local b = cutFx.transform:GetChild(i - 1).node:GetComponent(Engine.ParticleSystem)
    local pa, pb = a:GetParticles(), b:GetParticles()
    assert(#pa == #pb, "system " .. i .. ": " .. #pa .. " against " .. #pb)
    for k = 1, #pa do near(pa[k].position.y, pb[k].position.y, "y") end
end
assert(cutFx.transform:GetChild(1).node:GetComponent(Engine.ParticleSystem).startDelay - 0.3 < 1e-4)
-- Time 0 at speed 1 adds nothing; a faster cut sets the managed delays.
local plain = skill("plain")
ModelUtilEx.CutEffect(plain, 0, 1)
assert(plain:GetComponent(CutSkillComponent) == nil)
local dn = Engine.Node("withcut")
dn:SetActive(false)
local dcut = dn:AddComponent(EffectDelayCut)
dn:SetActive(true)
dn.transform:SetParent(plain.transform, false)
ModelUtilEx.CutEffect(plain, 0.5, 1.2)
near(dcut.curTime, 0.5); near(dcut.curSpeed, 1.2)
