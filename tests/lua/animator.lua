-- Curves, clips driving transforms and fields by name, and an animator's states, fades,
-- transitions, events, overrides and manual updates.
local function near(a, b, what) assert(math.abs(a - b) < 1e-3, (what or "") .. ": " .. tostring(a) .. " ~= " .. tostring(b)) end

-- Curves: Hermite between keys, clamped, empty is 0.
local c = Engine.AnimationCurve()
assert(c:Evaluate(3) == 0)
c:AddKey(0, 1); c:AddKey(2, 3)
near(c:Evaluate(-5), 1); near(c:Evaluate(9), 3)
near(c:Evaluate(1), 2, "flat tangents meet halfway")
assert(c:AddKey(0 / 0, 1) == -1 and c.length == 2)
near(Engine.AnimationCurve.Linear(0, 0, 1, 10):Evaluate(0.25), 2.5)

-- A clip poses a hierarchy by path and name; unknown targets are skipped.
local root = Engine.Node("root")
local arm = Engine.Node("arm")
arm.transform:SetParent(root.transform)
local sample = arm:AddComponent(SampleComponent)
local walk = Engine.AnimationClip()
walk.name = "walk"
walk:SetCurve("arm", "Transform", "localPosition.x", Engine.AnimationCurve.Linear(0, 0, 1, 10))
walk:SetCurve("arm", "SampleComponent", "count", Engine.AnimationCurve.Linear(0, 0, 1, 100))
walk:SetCurve("nowhere", "Transform", "localPosition.y", Engine.AnimationCurve.Linear(0, 0, 1, 1))
walk:SetCurve("arm", "SampleComponent", "noSuchField", Engine.AnimationCurve.Linear(0, 0, 1, 1))
near(walk.length, 1)
walk:SampleAnimation(root, 0.5)
near(arm.transform.localPosition.x, 5, "sampled position")
assert(sample.count == 50, sample.count)

local function constant(x) return Engine.AnimationCurve.Constant(0, 1, x) end
local function clip(name, x, loop)
    local k = Engine.AnimationClip()
    k.name = name
    k:SetCurve("arm", "Transform", "localPosition.x", constant(x))
    if loop then k.wrapMode = Engine.WrapMode.Loop end
    return k
end
local stand, run = clip("stand", 0, true), clip("run", 10, false)
local ended = {}
hotpatch(SampleComponent, "Describe", function(self, what) ended[#ended + 1] = what; return "" end)
run:AddEvent(Engine.AnimationEvent(run.length, "Describe"))
run.events[1].stringParameter = "run ended"

local ctrl = Engine.AnimatorController()
ctrl:AddState("stand", stand)
ctrl:AddState("run", run)
ctrl:AddParameter("go", Engine.AnimatorControllerParameterType.Trigger)
assert(ctrl:AddTransition("stand", "run", 0, false, 0))
assert(ctrl:AddCondition("stand", "run", Engine.AnimatorConditionMode.If, "go", 0))
assert(ctrl:AddTransition("run", "stand", 0, true, 1))
assert(not ctrl:AddTransition("run", "missing", 0, true, 1))
assert(#ctrl.animationClips == 2)

-- Events reach the components of the animator's node; curves are found from it.
root:AddComponent(SampleComponent)
local animator = root:AddComponent(Engine.Animator)
animator.runtimeAnimatorController = ctrl
assert(animator:GetCurrentAnimatorStateInfo(0):IsName("stand"))
assert(animator:GetCurrentAnimatorStateInfo(0):IsName("Base Layer.stand"))

-- A trigger takes the transition and is used up; the exit time brings it back, and the end
-- event is sent once.
animator:SetTrigger("go")
frames(1, 0.1)
assert(animator:GetCurrentAnimatorStateInfo(0):IsName("run"))
assert(not animator:GetBool("go"))
near(arm.transform.localPosition.x, 10, "running")
frames(12, 0.1)
assert(animator:GetCurrentAnimatorStateInfo(0):IsName("stand"))
assert(#ended == 1 and ended[1] == "run ended", #ended)
near(arm.transform.localPosition.x, 0)

-- A cross-fade halfway lies between the two poses; normalised time grows past 1.
animator:CrossFadeInFixedTime("run", 1)
frames(5, 0.1)
assert(animator:IsInTransition(0))
near(arm.transform.localPosition.x, 5, "halfway through the fade")
frames(6, 0.1)
assert(not animator:IsInTransition(0))

-- Overrides swap a clip for every state that plays it.
local sprint = clip("sprint", 20, false)
local aoc = Engine.AnimatorOverrideController(ctrl)
assert(aoc.overridesCount == 2)
aoc:SetOverride("run", sprint)
assert(aoc:GetOverride("run") == sprint and aoc:GetOverride("stand") == nil)
assert(aoc:GetOverrides()[2].overrideClip == sprint)
animator.runtimeAnimatorController = aoc
animator:Play("run", 0, 0)
frames(1, 0.1)
near(arm.transform.localPosition.x, 20, "overridden clip")

-- A disabled animator stands still in the frame but can be stepped by hand; disabled and
-- enabled again, it starts from the default state.
animator.enabled = false
animator:Play("run", 0, 0)
frames(3, 0.1)
near(animator:GetCurrentAnimatorStateInfo(0).normalizedTime, 0)
animator:Update(0.5)
near(animator:GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5)
animator.enabled = true
assert(animator:GetCurrentAnimatorStateInfo(0):IsName("run"), "kept what it was driven to")
root:SetActive(false)
root:SetActive(true)
assert(animator:GetCurrentAnimatorStateInfo(0):IsName("stand"))

-- An unknown state changes nothing.
animator:Play("fly")
assert(animator:GetCurrentAnimatorStateInfo(0):IsName("stand"))
hotpatch(SampleComponent, "Describe", nil)

-- The plain player: the default clip plays when enabled, a Once clip stops at its end with
-- its last pose, and a cross-fade blends by weight.
local box = Engine.Node("box")
local slide = Engine.AnimationClip()
slide.name = "slide"
slide:SetCurve("", "Transform", "localPosition.z", Engine.AnimationCurve.Linear(0, 0, 1, 4))
local player = box:AddComponent(Engine.Animation)
player.clip = slide
player.enabled = false
player.enabled = true
assert(player.isPlaying and player:GetClipCount() == 1)
frames(5, 0.1)
near(box.transform.localPosition.z, 2, "player halfway")
frames(6, 0.1)
assert(not player.isPlaying)
near(box.transform.localPosition.z, 4, "player's last pose")
local lift = Engine.AnimationClip()
lift.name = "lift"
lift:SetCurve("", "Transform", "localPosition.z", constant(10))
lift.wrapMode = Engine.WrapMode.Loop
player:AddClip(lift, "")
assert(player:Play("slide") and not player:Play("nothing"))
player:CrossFade("lift", 1)
frames(5, 0.1)
assert(player:IsPlaying("lift") and player:IsPlaying("slide"))
near(player:GetState("lift").weight, 0.5)
frames(6, 0.1)
assert(player:IsPlaying("lift") and not player:IsPlaying("slide"))
near(box.transform.localPosition.z, 10, "faded over")
