-- A tween moves a value over scaled seconds with its ease, loops, and completion; killing all
-- stops every running tween, completing it or not.
local v, done = nil, 0
local t = Engine.Tween.Float(function(x) v = x end, 0, 10, 1)
t:OnComplete(function() done = done + 1 end)
assert(v == 0 and t.isPlaying)
frames(5, 0.1)
assert(math.abs(v - 5) < 1e-4, v)
frames(6, 0.1)
assert(v == 10 and done == 1 and not t.isPlaying)

local eased = {}
local e = Engine.Tween.Float(function(x) eased[#eased + 1] = x end, 0, 1, 1)
e:SetEase(Engine.Ease.InQuad)
frames(1, 0.5)
assert(math.abs(eased[#eased] - 0.25) < 1e-4)

local pos
local m = Engine.Tween.Vector(function(p) pos = p end, Engine.Vector3(0, 0, 0), Engine.Vector3(2, 4, 6), 2)
m:SetLoops(-1)
frames(25, 0.1)
assert(m.isPlaying and pos.x < 2)
Engine.Tween.KillAll(false)
assert(not m.isPlaying and not e.isPlaying and Engine.Tween.PlayingCount() == 0)
