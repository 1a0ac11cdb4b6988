-- Camera shake from skills: only the most recent extension shakes; the rig is exactly at rest
-- after overlapping shakes, after a leader that may not shake, and while paused; the global
-- switch counts.
local rig = Engine.Node("holder")
rig.transform.localPosition = Engine.Vector3(1, 2, 3)
local shaker = Engine.Node("shaker")
shaker.transform:SetParent(rig.transform, false)
shaker.transform.localEulerAngles = Engine.Vector3(10, 20, 0)
local restPos, restRot = rig.transform.localPosition, shaker.transform.localRotation
SkillEffectExtension.InitShake(shaker.transform, rig.transform, false)
local function atRest(what)
    assert(rig.transform.localPosition == restPos, what .. ": " .. tostring(rig.transform.localPosition))
    assert(shaker.transform.localRotation == restRot, what .. ": rotation")
end
local function skill(h, f, r)
    local e = Engine.Node("skill"):AddComponent(SkillEffectExtension)
    assert(not e.enabled, "off until enabled")
    e.height, e.forward, e.rotation = h, f, r
    return e
end
local a, b = skill(1, 0, 5), skill(0.5, 2, -7)
a.enabled = true
frames(1)
assert(SkillEffectExtension.shaking and math.abs(rig.transform.localPosition.y - 3) < 1e-5)
b.enabled = true
frames(1)
assert(math.abs(rig.transform.localPosition.z - 5) < 1e-5 and math.abs(rig.transform.localPosition.y - 2.5) < 1e-5)
SkillEffectExtension.PauseShake()
assert(rig.transform.localPosition == restPos, "paused: the holder rests, the roll stays")
SkillEffectExtension.ResumeShake()
assert(math.abs(rig.transform.localPosition.z - 5) < 1e-5)
b.enabled = false
atRest("the leader ends")
frames(1)
assert(math.abs(rig.transform.localPosition.y - 3) < 1e-5, "the next takes over")
-- A leader that may not shake ends the shake at once.
local other = skill(9, 9, 9)
other.isOther = true
other.enabled = true
frames(1)
atRest("a leader that may not shake")
assert(not SkillEffectExtension.shaking)
other.enabled = false
frames(1)
-- The global switch counts: two offs need two ons.
SkillEffectExtension.enableShake2 = false
SkillEffectExtension.enableShake2 = false
SkillEffectExtension.enableShake2 = true
frames(1)
assert(not SkillEffectExtension.enableShake2)
atRest("switched off")
SkillEffectExtension.enableShake2 = true
frames(1)
assert(SkillEffectExtension.enableShake2 and SkillEffectExtension.shaking)
a.node:SetActive(false)
atRest("all over")
frames(3)
atRest("and stays")

-- The scene tint: the latest tinting extension leads, and leaving reverts the tint, also when
-- it stopped asking for one meanwhile.
local function tinter(c)
    local e = Engine.Node("tint"):AddComponent(SkillEffectExtension)
    e.sceneColorApply, e.sceneColor, e.isOther = true, c, true
    e.enabled = true
    return e
end
local red = tinter(Engine.Color(1, 0, 0, 1))
frames(1)
assert(ShaderManager.GetGlobalColor() == Engine.Color(1, 0, 0, 1), tostring(ShaderManager.GetGlobalColor()))
local blue = tinter(Engine.Color(0, 0, 1, 1))
frames(1)
assert(ShaderManager.GetGlobalColor() == Engine.Color(0, 0, 1, 1))
blue.sceneColorApply = false
blue.enabled = false
assert(ShaderManager.GetGlobalColor() == Engine.Color(1, 1, 1, 1))
frames(1)
assert(ShaderManager.GetGlobalColor() == Engine.Color(1, 0, 0, 1), "the next takes over")
red.enabled = false
assert(ShaderManager.GetGlobalColor() == Engine.Color(1, 1, 1, 1))
