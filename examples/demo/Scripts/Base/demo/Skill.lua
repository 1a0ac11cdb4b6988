-- A skill and a short cutscene, both handled from Lua: a fire effect hung on a bone of a
-- swinging model, a camera shake while it plays, and a timeline whose dialogue and quick-time
-- signals arrive on the bus.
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

function Skill.Start(camera)
    -- A model with an arm that swings its hand.
    local model = Engine.Node("Caster")
    model.transform.position = Engine.Vector3(0, 1.5, 0)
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

    -- The camera shakes while the skill's extension is on.
    SkillEffectExtension.InitShake(camera.transform, camera.transform, true)
    local shake = model:AddComponent(SkillEffectExtension)
    shake.height, shake.rotation = 0.05, 1.5
    shake.enabled = true

    -- A cutscene of one dialogue line and a quick-time event, built from script.
    local timeline = Engine.TimelineAsset()
    local talk = TimelineSignalTrack()
    local line = TimelineSignalClip()
    line.templateBehaviour.timelineSignalType = TimelineSignalType.Dialogue
    line.templateBehaviour.argValue, line.templateBehaviour.idValue = "The fire answers.", 1
    talk:CreateClip(line, 0.2, 1)
    local slow = TimelineTimeScaleTrack()
    local qte = TimelineTimeScaleClip()
    qte.templateBehaviour.toggleQte, qte.templateBehaviour.qteIndex = true, 1
    qte.templateBehaviour.curve = Engine.AnimationCurve.Linear(0, 1, 1, 0.3)
    slow:CreateClip(qte, 0.8, 0.6)
    timeline.tracks = { talk, slow }
    local director = model:AddComponent(Engine.PlayableDirector)
    Dispatcher.Instance:AddListener(TimelineSignalType.Dialogue, function(m) Demo.log("cutscene says: %s", m.Params[1]) end)
    Dispatcher.Instance:AddListener(TimelineSignalType.DialogueStop, function() Demo.log("cutscene: line over") end)
    Dispatcher.Instance:AddListener(TimelineSignalType.Qte, function(m)
        Demo.log("cutscene: quick-time %d for %.1f s", m.Params[1], m.Params[4])
    end)
    Dispatcher.Instance:AddListener(TimelineSignalType.TimeScale, function(m) Engine.Time.timeScale = m.Params[1] end)
    Dispatcher.Instance:AddListener(TimelineSignalType.QteStop, function()
        Demo.log("cutscene: quick-time over, time scale %.1f", Engine.Time.timeScale)
        shake.enabled = false
    end)
    director:Play(timeline)
    return model
end

return Skill
