-- A culling group reports each sphere's visibility and distance band when either changes,
-- and only then.
local cam = Engine.Node("cam"):AddComponent(Engine.Camera)
local group = Engine.CullingGroup()
group.targetCamera = cam
group:SetBoundingDistances({10, 3})
group:SetDistanceReferencePoint(cam.transform)
group:SetBoundingSpheres({Engine.BoundingSphere(Engine.Vector3(0, 0, 5), 0.5),
                          Engine.BoundingSphere(Engine.Vector3(0, 0, -5), 0.5),
                          Engine.BoundingSphere(Engine.Vector3(0, 0, 50), 1)})
group:SetBoundingSphereCount(2)
local seen = {}
group.onStateChanged = function(e) seen[#seen + 1] = e end

group:Evaluate()
assert(#seen == 2, #seen)
assert(seen[1].index == 0 and seen[1].isVisible and seen[1].hasBecomeVisible)
assert(seen[1].currentDistance == 1)  -- 4.5 from the camera: beyond 3, within 10
assert(seen[2].index == 1 and not seen[2].isVisible and seen[2].currentDistance == 1)
assert(group:IsVisible(0) and not group:IsVisible(1) and not group:IsVisible(2))

seen = {}
group:Evaluate()
assert(#seen == 0, "nothing changed")
group.spheres[1] = Engine.BoundingSphere(Engine.Vector3(0, 0, 30), 0.5)
group:Evaluate()
assert(#seen == 1 and seen[1].isVisible and seen[1].currentDistance == 2 and seen[1].previousDistance == 1)

-- Without an enabled camera nothing is visible; a disposed group reports nothing.
seen = {}
cam.enabled = false
group:Evaluate()
assert(#seen == 1 and seen[1].hasBecomeInvisible)
cam.enabled = true
group:Dispose()
group:Evaluate()
assert(#seen == 1)
