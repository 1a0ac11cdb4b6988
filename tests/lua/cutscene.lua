-- A cutscene authored as a bundle's data asset: its signal and time-scale clips send Lua
-- the stated messages in order, activation and camera shots follow the clips, exposed names
-- resolve through the director, and the time scale is 1 afterwards, also when stopped midway.
pack(TEST_DIR .. "/lua/cutscene_game", "out")
local bundle = Engine.AssetBundle.LoadFromFile("out/package/cutscenes")
local timeline = bundle:LoadAsset("Intro", Engine.TimelineAsset)
assert(timeline and #timeline.tracks == 4 and math.abs(timeline.duration - 2) < 1e-9)
local outputs = timeline.outputs
assert(#outputs == 4 and outputs[3].sourceObject == timeline.tracks[3])
local slow = timeline.tracks[2].clips[1].asset
slow.templateBehaviour.curve = Engine.AnimationCurve.Linear(0, 0.5, 1, 1)

local log = {}
local function listener(m)
    local p = m.Params
    local parts = { tostring(m.Type) }
    for i = 1, 4 do if p[i] ~= nil then parts[#parts + 1] = type(p[i]) == "userdata" and (p[i].x .. ":" .. p[i].y) or tostring(p[i]) end end
    log[#log + 1] = table.concat(parts, " ")
end
for _, id in ipairs({ 0, 1, 2, 4, 5, 6, 1001, 1006 }) do Dispatcher.Instance:AddListener(id, listener) end
local scales = {}
Dispatcher.Instance:AddListener(3, function(m) scales[#scales + 1] = m.Params[1] end)

local hero = Engine.Node("hero")
hero:SetActive(false)
local camNode = Engine.Node("camera")
camNode:AddComponent(Engine.Camera)
local brain = camNode:AddComponent(Engine.CameraBrain)
local activations = {}
brain.cameraActivated:Add(function(new, old)
    activations[#activations + 1] = (new and new.node.name or "-") .. "<" .. (old and old.node.name or "-")
end)
local function vcam(name, priority, x)
    local n = Engine.Node(name)
    n.transform.position = Engine.Vector3(x, 0, 0)
    local v = n:AddComponent(Engine.VirtualCamera)
    v.priority = priority
    return v
end
local close, wide = vcam("close", 1, 5), vcam("wide", 20, -5)
frames(1)
assert(activations[1] == "wide<-", activations[1])

local director = Engine.Node("director"):AddComponent(Engine.PlayableDirector)
director.playableAsset = timeline
director:SetGenericBinding(timeline.tracks[3], hero)
director:SetGenericBinding(timeline.tracks[4], brain)
director:SetReferenceValue("close", close)
-- An unnamed reference reads as unknown; GetTimelineBindClipList names it after its clip.
local shots = TimelineHelper.Instance:GetTimelineBindClipList(timeline.tracks[4])
assert(#shots == 2 and shots[2].asset.virtualCamera.exposedName == "wide", shots[2].asset.virtualCamera.exposedNameText)
director:SetReferenceValue("wide", wide)

director:Play()
frames(1, 0.1)   -- 0.1: the dialogue starts and the close-up is live
assert(log[1] == "1 hello 7", log[1])
assert(camNode.transform.position.x == 5 and activations[2] == "close<wide")
frames(3, 0.1)   -- 0.4: the hero is shown at 0.25
assert(hero.activeSelf)
Engine.Time.timeScale = 0.5  -- as Lua would from the TimeScale values
frames(2, 0.1)   -- the quick-time clip starts at 0.5
assert(log[2] == "4 2 10.0:20.0 3 1.0", log[2])
assert(#scales >= 1 and scales[1] > 0.5)
frames(40, 0.1)  -- past 2 (slowed until the quick-time clip ends): everything stops in order
assert(table.concat(log, ",") ==
    "1 hello 7,4 2 10.0:20.0 3 1.0,2,5,6 r 3,1006 r 3,5,5", table.concat(log, ","))
assert(not hero.activeSelf and not director.isValid)
assert(Engine.Time.timeScale == 1, "the time scale is back to 1")
assert(activations[3] == "wide<close", activations[3])

-- Stopped midway, inside the quick-time clip: the time scale comes back all the same.
log = {}
director:Play()
frames(7, 0.1)
Engine.Time.timeScale = 0.25
director:Stop()
assert(Engine.Time.timeScale == 1)
assert(table.concat(log, ",") == "1 hello 7,4 2 10.0:20.0 3 1.0,2,5,5,5", table.concat(log, ","))
assert(hero.activeSelf == false)

-- Placement helpers and the data asset's records.
local v = TimelineHeplerShare.LoadVector3("1,2,3|4.5,0,-1|x,1,2")
assert(#v == 3 and v[2].x == 4.5 and v[2].z == -1 and v[3].x == 0 and v[3].z == 2)
assert(TimelineHelper.Instance:IsSelectEnumType(4, 16) and not TimelineHelper.Instance:IsSelectEnumType(4, 15))
assert(TimelineHelper.Instance:IsSelectEnumType(33, 2))
local boss = Engine.Node("boss"):AddComponent(Engine.Animator)
local hand = Engine.Node("hand"); hand.transform:SetParent(boss.transform, false)
local pet = Engine.Node("pet"):AddComponent(Engine.Animator)
local loner = Engine.Node("loner"):AddComponent(Engine.Animator)
loner.transform.position = Engine.Vector3(7, 0, 0)
assert(TimelineHeplerShare.GetChildTransform(boss.node, "boss") == boss.node)
local onPet, alone = ActorData(), ActorData()
onPet.actorName, onPet.parentActor, onPet.parentNode, onPet.actorPos = "pet", "boss", "hand", Engine.Vector3(0, 1, 0)
alone.actorName = "loner"
local ran = false
local actors = { boss = boss, pet = pet, loner = loner }
TimelineHeplerShare.UnserializeActors(actors, { onPet, alone }, function() ran = true end)
assert(ran and pet.transform.parent == hand.transform and pet.transform.localPosition.y == 1)
assert(loner.transform.position.x == 7, "no parent actor: left where it is")
local spark = Engine.Node("loaded")
local e = EffectData()
e.effectName, e.effectPos, e.effectScale = "spark", Engine.Vector3(1, 2, 3), Engine.Vector3(2, 2, 2)
TimelineHeplerShare.UnserializeEffects(e, spark, actors)
assert(spark.name == "spark" and spark.transform.position.z == 3 and spark.transform.localScale.x == 2)
e.parentActor = "ghost"
e.effectName = "renamed"
TimelineHeplerShare.UnserializeEffects(e, spark, actors)
assert(spark.name == "renamed" and spark.transform.position.z == 3, "a missing actor: named only")

-- Tracks built from script: an animation clip poses the bound animator's node at the clip's
-- time; a control clip shows the node its exposed name resolves to while it plays; a looping
-- director wraps around; a manual one moves only when evaluated.
local actor = Engine.Node("actor")
local actorAnimator = actor:AddComponent(Engine.Animator)
local walk = Engine.AnimationClip()
walk.name = "walk"
walk:SetCurve("", "Transform", "localPosition.x", Engine.AnimationCurve.Linear(0, 0, 1, 10))
local moves = Engine.AnimationTrack()
local walkAsset = Engine.AnimationPlayableAsset()
walkAsset.clip = walk
assert(moves:CreateClip(walkAsset, 0, 0).duration == 1, "an animation clip is as long as its clip")
local shows = Engine.ControlTrack()
local control = Engine.ControlPlayableAsset()
control.sourceGameObject.exposedName = "prop"
shows:CreateClip(control, 0.5, 0.5)
local built = Engine.TimelineAsset()
built.tracks = { moves, shows }
local prop = Engine.Node("prop")
prop:SetActive(false)
local d2 = Engine.Node("d2"):AddComponent(Engine.PlayableDirector)
d2:SetGenericBinding(moves, actorAnimator)
d2:SetReferenceValue("prop", prop)
d2.extrapolationMode = Engine.DirectorWrapMode.Loop
d2:Play(built)
frames(3, 0.1)
assert(math.abs(actor.transform.localPosition.x - 3) < 1e-3, tostring(actor.transform.localPosition.x))
assert(not prop.activeSelf)
frames(3, 0.1)
assert(prop.activeSelf, "shown while the control clip plays")
frames(5, 0.1)  -- 1.1: wrapped to 0.1
assert(math.abs(d2.time - 0.1) < 1e-3 and not prop.activeSelf, tostring(d2.time))
d2.timeUpdateMode = Engine.DirectorUpdateMode.Manual
local t = d2.time
frames(3, 0.1)
assert(d2.time == t)
d2.time = 0.75
d2:Evaluate()
assert(prop.activeSelf and math.abs(actor.transform.localPosition.x - 7.5) < 1e-3)
d2:Stop()
assert(not d2.isValid and not prop.activeSelf)
