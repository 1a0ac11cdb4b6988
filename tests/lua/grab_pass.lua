-- Effect parts ask for the grab pass each frame: always, or while their curve is above 1.
local asked = 0
hotpatch(PostProcessManager, "ApplyGrabPassThisFrame", function(self) asked = asked + 1 end)
local fx = Engine.Node("fx")
local always = fx:AddComponent(EffectWithGrabPass)
frames(2, 0.1)
assert(asked == 0, "off by default")
always.grabPass = true
frames(2, 0.1)
assert(asked == 2, asked)
always.grabPass = false

local curve = fx:AddComponent(EffectWithGrabPassCurve)
curve.grabPass = Engine.AnimationCurve.Linear(0, 0, 1, 2)  -- above 1 after half a second
asked = 0
frames(4, 0.1)
assert(asked == 0, "not yet above 1")
frames(4, 0.1)
assert(asked >= 3, asked)
hotpatch(PostProcessManager, "ApplyGrabPassThisFrame", nil)
