-- Controller-driven models: clips loaded on demand go into an override controller, state
-- behaviours reach Lua, clip events reach the registered callbacks, end events report only the
-- clip that is current, and a re-enabled model resumes where it was.
local function near(a, b, what) assert(math.abs(a - b) < 1e-3, (what or "") .. ": " .. tostring(a) .. " ~= " .. tostring(b)) end
local function clip(name, length, loop)
    local c = Engine.AnimationClip()
    c.name = name
    c:SetCurve("", "Transform", "localPosition.x", Engine.AnimationCurve.Constant(0, length, length))
    if loop then c.wrapMode = Engine.WrapMode.Loop end
    return c
end

local ctrl = Engine.AnimatorController()
ctrl:AddState("idle", clip("idle", 1, true))
ctrl:AddState("attack", clip("attack", 2, false))
local watcher = StateCustomCallback()
watcher.stateName = "Attack"
local attackState = ctrl.layers[1].states[2]
attackState.behaviours[1] = watcher

local model = Engine.Node("model")
local animator = model:AddComponent(Engine.Animator)
local list = model:AddComponent(ModelAnimationList)
local info = ModelAnimationList.AnimationInfos()
info.abPath, info.animPath, info.clipLength = "anims/hero", "Anims/Hero/attack.anim", 2
list.animsList[1] = info
local later = ModelAnimationList.AnimationInfos()
later.abPath, later.animPath, later.clipLength = "anims/hero2", "Other/attack.anim", 3
list.animsList[2] = later
assert(list:GetAnimPackPath("attack") == "anims/hero2", "the later entry wins")
assert(list:GetAnimPath("nothing") == nil and list:GetAnimLength("") == 0)

-- A loaded clip replaces its placeholder once; a second time only when forced.
local aoc = list:SetupCtrl(ctrl, true)
assert(animator.runtimeAnimatorController == aoc and aoc.overridesCount == 2)
assert(not list:isHaveAnim("attack"))
local real = clip("attack", 4, false)
assert(list:SetupAnim(real, false) == false)
assert(list:isHaveAnim("attack") and aoc:GetOverride("attack") == real)
local again = clip("attack", 5, false)
list:SetupAnim(again, false)
assert(aoc:GetOverride("attack") == real)
list:SetupAnim(again, true)
assert(aoc:GetOverride("attack") == again)
assert(AnimatorUtil.GetLength(animator, "attack") == 3, "the list's length comes first")

-- Behaviours: each animator's copy reports with "_custom" appended.
local callbacks = AnimatorUtil.GetStateCustomCallbacks(animator)
assert(#callbacks == 1 and callbacks[1].stateName == "Attack_custom")
local entered = 0
callbacks[1]:SetStateEnterCallback(function(a, stateInfo, layer)
    assert(a == animator and layer == 0 and stateInfo:IsName("attack"))
    entered = entered + 1
end)
assert(AnimatorUtil.Play(animator, "attack", 0, 0) and entered == 1)
assert(not AnimatorUtil.Play(nil, "attack", 0, 0))

-- End events: only the current, finished, non-looping clip is reported.
local ended = {}
AnimatorUtil.AddAnimatorEventNew(animator, function(name) ended[#ended + 1] = name end)
frames(1, 0.01)
assert(#again.events == 1 and again.events[1].stringParameter == "attack")
assert(#ctrl.layers[1].states[1].motion.events == 0, "looping clips get none")
frames(10, 0.6)
assert(#ended == 1 and ended[1] == "attack", #ended)
-- 6 s into a 5 s clip: over, but not yet one pass more.
assert(AnimatorUtil.IsCurChipLoopOrOver(animator) == 2 and AnimatorUtil.IsCurChipLoopOrOverEx(animator, 1) == 0)
local state = AnimatorUtil.GetCurStateInfo(animator)
near(state[1], 5); assert(state[2] == 0 and state[3] > 1)
assert(AnimatorUtil.GetCurStateInfo(nil)[1] == 0)

-- Clip events by handler name reach the process-wide callbacks.
local said = {}
model:AddComponent(AnimatorCallbackListener)
AnimatorCallbackListener.RegisterCallback(function(s) said[#said + 1] = s end, function(o) end)
local shout = clip("shout", 1, false)
local e = Engine.AnimationEvent(0.5, "OnCallString")
e.stringParameter = "hey"
shout:AddEvent(e)
ctrl:AddState("shout", shout)
animator:Play("shout", 0, 0)
frames(2, 0.3)
assert(#said == 1 and said[1] == "hey")
AnimatorCallbackListener.UnRegisterCallback()

-- A model disabled part way through resumes there when enabled again.
local recorder = model:AddComponent(ModelAnimRecorder)
recorder.needResume = true
animator:Play("attack", 0, 0)
frames(2, 1)
model:SetActive(false)
model:SetActive(true)
assert(animator:GetCurrentAnimatorStateInfo(0):IsName("attack"))
-- Recorded in the update, before that frame's animation step: one second behind.
near(animator:GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2, "resumed")

AnimatorUtil.ResetPlayRate(model, 0.5, 1)
assert(animator.speed == 2)

-- A cutscene camera inside a model: bound once, the second binding reuses "child4".
local cut = Engine.Node("cut")
local arm1 = Engine.Node("a"); arm1.transform:SetParent(cut.transform)
local arm2 = Engine.Node("b"); arm2.transform:SetParent(arm1.transform)
AnimatorUtil.BindingCamera(cut, "a", "b", "")
local attach = cut:GetComponent(CameraAttachment)
assert(attach and attach.targetCamera == arm2.transform:Find("child4"))
AnimatorUtil.BindingCamera(cut, "a", "b", "")
assert(arm2.transform.childCount == 1 and cut:GetComponent(CameraAttachment) == attach)
AnimatorUtil.BindingCamera(cut, "a", "missing", "")  -- warned, nothing changes
assert(attach.targetCamera == arm2.transform:Find("child4"))

-- A camera action starts from a reset pose.
local shot = arm2:AddComponent(Engine.Animator)
shot.runtimeAnimatorController = ctrl
arm2.transform.localPosition = Engine.Vector3(3, 3, 3)
AnimatorUtil.PlayCameraActionByLua(cut, "a/b", "attack", 0.5, 2, 3)
assert(arm2.transform.localPosition == Engine.Vector3(0, 0, 0) and arm2.transform.localScale == Engine.Vector3(2, 1, 3))
assert(shot:GetCurrentAnimatorStateInfo(0):IsName("attack"))
