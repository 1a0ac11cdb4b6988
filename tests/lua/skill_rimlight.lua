-- A skill's rim light: on for the target's material effects after each frame's updates while
-- enabled, their own highlight back when disabled; no target or a none target changes nothing.
local shader = Engine.Shader.Find("QV/ModelBase")
local function model(name)
    local root = Engine.Node(name)
    local r = root:AddComponent(Engine.MeshRenderer)
    local m = Engine.Material(shader)
    m.name = name .. "_body"
    r.sharedMaterials = { m }
    local fx = root:AddComponent(ModelShaderEffect)
    fx.renderers = { r }
    return root, fx
end
local target, fx = model("4004_hero")
local twin, twinFx = model("4004_twin")

local skill = Engine.Node("skill")
local rim = skill:AddComponent(SkillRimlightFx)
frames(1)
assert(not fx.materials[1]:IsKeywordEnabled("HIGH_LIGHT_ON"), "no target: nothing")
rim:SetTarget(target)
rim.rimlineLimit = 0.5
rim.rimlineColor = Engine.Color(1, 0, 0, 1)
frames(1)
local m = fx.materials[1]
assert(m:IsKeywordEnabled("HIGH_LIGHT_ON"))
local p = m:GetVector("_HighLightParams")
assert(math.abs(p.x - 1.5) < 1e-6 and math.abs(p.y - 1) < 1e-6, tostring(p))
assert(not twinFx.materials[1]:IsKeywordEnabled("HIGH_LIGHT_ON"), "the twin is left alone")
rim:SetTarget(nil)
skill:SetActive(false)
assert(not m:IsKeywordEnabled("HIGH_LIGHT_ON"), "disabled: the material's own state, off")
Engine.Object.DestroyImmediate(target)
skill:SetActive(true)
frames(1)  -- a destroyed target is passed over
