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
