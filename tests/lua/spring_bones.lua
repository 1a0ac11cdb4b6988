-- Spring chains and spring bones: particles from the hierarchy, bone lengths kept through
-- gravity, a pause and a teleport, the step budget, weights, colliders and delayed apply.
local function near(a, b, what, eps) assert(math.abs(a - b) < (eps or 1e-3), (what or "") .. ": " .. tostring(a) .. " ~= " .. tostring(b)) end
local V = Engine.Vector3
local function finite(v) return v.x == v.x and v.y == v.y and v.z == v.z and math.abs(v.x) < 1e9 end

local model = Engine.Node("model")
local function bone(name, parent, offset)
    local n = Engine.Node(name)
    n.transform:SetParent(parent.transform)
    n.transform.localPosition = offset
    return n
end
local hair = bone("hair", model, V(0, 1, 0))
local a = bone("a", hair, V(1, 0, 0))
local b = bone("b", a, V(1, 0, 0))

local chain = model:AddComponent(BoneChain)
chain.root = hair.transform
chain.m_Gravity = V(0, -0.01, 0)  -- the rest pose already hangs under it
chain.m_Force = V(0, -0.01, 0)
frames(1, 0)
-- hair, a, b and an end particle one bone further: b + (b - a).
assert(#chain.m_Particles == 4, #chain.m_Particles)
local tip = chain.m_Particles[4]
assert(tip.m_Transform == nil and tip.m_ParentIndex == 2)
near(tip.m_Position.x, 3, "end particle")
near(chain.m_BoneTotalLength, 3)

local function lengthsKept(what)
    local pa, pb = a.transform.position, b.transform.position
    local ph = hair.transform.position
    assert(finite(pa) and finite(pb), what .. ": not finite")
    near(V.Distance(ph, pa), 1, what .. " hair-a", 1e-2)
    near(V.Distance(pa, pb), 1, what .. " a-b", 1e-2)
end
frames(60, 1 / 60)
lengthsKept("under gravity")
assert(b.transform.position.y < 1, "the chain sags")
frames(5, 0)
lengthsKept("paused")
model.transform.position = V(1000, 0, 0)
frames(10, 1 / 60)
lengthsKept("after a teleport")
chain.m_Gravity = V(0, 0, 0)
frames(10, 1 / 60)
lengthsKept("without gravity")

-- At most three steps a frame, the rest dropped; a short frame takes none.
frames(1, 0.06)
near(chain.m_Time, 0, "remainder dropped")
frames(1, 0.01)
near(chain.m_Time, 0.01, "no step taken")

-- Weight 0 puts the bones back to their set-up pose.
chain:SetWeight(0)
near(a.transform.localPosition.x, 1)
assert(a.transform.localRotation == Engine.Quaternion(0, 0, 0, 1))
assert(chain:GetWeight() == 0)

-- A sphere collider of height 1 and radius 0.5 stays a sphere.
local ball = Engine.Node("ball"):AddComponent(BoneChainCollider)
ball.m_Height = 1
local out = ball:Collide(V(0.1, 0, 0), 0)
near(out.x, 0.5, "pushed onto the sphere")
local plane = Engine.Node("floor"):AddComponent(BoneChainPlaneCollider)
near(plane:Collide(V(0, -2, 0), 0).y, 0, "above the plane")

-- Chains from data: a delayed apply that is taken back applies nothing.
local data = model:AddComponent(BoneChainData)
local entry = BoneChainParams()
entry.boneName = "hair"
data.data[1] = entry
data:DelayApply(true)
data:DelayApply(false)
frames(1)
assert(#data.m_bones == 0)
data:Apply(true)
assert(#data.m_bones == 1 and data.m_bones[1].root == hair.transform)
data:Apply(false)
assert(#data.m_bones == 0)

-- Spring bones: the tip trails, stays at the bone's length, keeps out of colliders; a ratio
-- at or below the threshold leaves the animated rotation alone.
local rig = Engine.Node("rig")
local manager = rig:AddComponent(SpringManager)
local arm = bone("arm", rig, V(0, 0, 0))
local hand = bone("hand", arm, V(-1, 0, 0))
local spring = arm:AddComponent(SpringBone)
spring.child = hand.transform
manager.springBones[1] = spring
local stone = Engine.Node("stone")
stone.transform.position = V(-1, -0.2, 0)
local blocker = stone:AddComponent(SpringCollider)
blocker.radius = 0.3
spring.colliders[1] = blocker
frames(1, 1 / 60)
frames(30, 1 / 60)
near(V.Distance(spring.currTipPos, arm.transform.position), 1, "spring length")
assert(V.Distance(spring.currTipPos, stone.transform.position) >= 0.35 - 1e-3, "kept out of the stone")
manager.dynamicRatio = 0.005
local before = arm.transform.localRotation
frames(3, 1 / 60)
assert(arm.transform.localRotation == before)
