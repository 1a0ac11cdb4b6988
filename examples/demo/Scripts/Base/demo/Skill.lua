-- A skill handled from Lua: a fire effect hung on a bone of a swinging model, and a camera shake
-- while it plays.
local Skill = {}

local function Fire()
    local fx = Engine.Node("FireFx")
    local info = fx:AddComponent(ModelEffectInfo)
    local levels = fx:AddComponent(EffectLevelControllerNew)
    levels.maxLevel = 2
    local mat = Engine.Material(Engine.Shader.Find("QV/Particles/Billboard"))
    mat:SetFloat("_DstBlend", 1)  -- additive
    for level, colour in ipairs({ Engine.Color(1, 0.5, 0.1, 1), Engine.Color(1, 0.9, 0.3, 1) }) do
        local n = Engine.Node("_fx" .. level)
        n.transform:SetParent(fx.transform, false)
        n.layer = Engine.Layers.NameToLayer("NotCastShadow") -- flames cast no shadow
        local ps = n:AddComponent(Engine.ParticleSystem)
        ps.rateOverTime, ps.startLifetime, ps.startSpeed, ps.startSize = 40 * level, 0.6, 1.5, 0.25
        ps.startColor, ps.endColor = colour, Engine.Color(colour.r, 0.1, 0, 0)
        ps.simulationSpace = Engine.ParticleSystemSimulationSpace.World
        ps.sharedMaterial = mat
        local record = ModelEffectMetadata()
        record.effectNode, record.bonePath, record.level = n, "arm/hand", level
        info.metadataList[level] = record
        local e = EffectLevelControllerNew.EffectLevelInfo()
        e.node, e.level, e.actived = n, level, true
        levels.nodeList[level] = e
    end
    return fx
end

-- The caster stands at pos; the returned function ends the shake, and the rig comes to rest.
function Skill.Cast(pos)
    -- A model with an arm that swings its hand.
    local model = Engine.Node("Caster")
    model.transform.position = pos
    local arm = Engine.Node("arm"); arm.transform:SetParent(model.transform, false)
    local hand = Engine.Node("hand"); hand.transform:SetParent(arm.transform, false)
    local swing = Engine.AnimationClip()
    swing.name, swing.wrapMode = "swing", Engine.WrapMode.Loop
    swing:SetCurve("arm/hand", "Transform", "localPosition.x", Engine.AnimationCurve.EaseInOut(0, -1.5, 1, 1.5))
    local anim = model:AddComponent(Engine.Animation)
    anim:AddClip(swing, "swing")
    anim:Play("swing")

    local loader = model:AddComponent(ModelFxLoaderNew)
    loader:Hang(Fire())
    loader:ChangeEffectLevel(EffectManager.instance.limitLevel >= 5 and 2 or 1)
    Demo.log("skill: fire hung on %d nodes", loader.isHanged and 3 or 0)

    -- The camera shakes and the screen blurs outwards a little while the skill's extension is
    -- on (the chain's radial blur must be on for the blur).
    local rig = CameraManager.instance
    SkillEffectExtension.InitShake(rig.sceneCameraShaker, rig.sceneCameraHolder, true)
    local shake = model:AddComponent(SkillEffectExtension)
    shake.height, shake.rotation = 0.03, 0.6
    shake.radialBlurChange, shake.radialBlurAlpha = 0.12, 0.3
    shake.enabled = true

    return model, function() shake.enabled = false end
end

return Skill
