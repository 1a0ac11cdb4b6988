-- Injected touches become swipes, picks and ground points. A camera 20 units up looks straight
-- down, so a screen point maps onto the ground below it.
local V, V2, Phase = Engine.Vector3, Engine.Vector2, Engine.TouchPhase
Engine.Input.ResetTouches()
local heroLayer = Engine.Layers.NameToLayer("Hero")
assert(heroLayer >= 0)

local camNode = Engine.Node("camera")
local cam = camNode:AddComponent(Engine.Camera)
camNode.transform.position = V(4, 20, 4)
camNode.transform.eulerAngles = V(90, 0, 0)
assert(Engine.CameraRays.main == cam)

local node = Engine.Node("managers")
local maps = node:AddComponent(MapManager)
local input = node:AddComponent(SceneInputManager)

local function screen(x, z)
    local p = cam:WorldToScreenPoint(V(x, 0, z))
    return V2(p.x, p.y)
end
local function tap(from, to, finger)
    Engine.Input.InjectTouch(finger or 0, Phase.Began, from)
    frames(1)
    Engine.Input.InjectTouch(finger or 0, Phase.Ended, to or from)
    frames(1)
end

local swipes, picks, grounds = {}, {}, {}
input:SetMoveUpCallBack(function() swipes[#swipes + 1] = "up" end)
input:SetMoveDownCallBack(function() swipes[#swipes + 1] = "down" end)
input:SetMoveLeftCallBack(function() swipes[#swipes + 1] = "left" end)
input:SetMoveRightCallBack(function() swipes[#swipes + 1] = "right" end)
input:SetTouchNothingCallback(function(p) grounds[#grounds + 1] = p end)
input:SetTouchNodeCallback(function(nodes, n)
    local names = {}
    for i = 1, n do names[i] = nodes[i].name end
    picks[#picks + 1] = { n = n, names = names }
end)

-- Swipes: past 5% of the screen width along the dominant axis, ties vertical.
local d = Engine.Application.screenWidth * 0.05
local c = V2(640, 360)
tap(c, V2(640 + d + 1, 360))
tap(c, V2(640, 360 - d - 1))
tap(c, V2(640 + 50, 360 + 50))
tap(c, V2(640 - d - 1, 360 + 2))
assert(table.concat(swipes, ",") == "right,down,up,left", table.concat(swipes, ","))
assert(#picks == 0 and #grounds == 0, "swipes are no taps")

-- Exactly the threshold is a tap. Nothing is there: no objects, and with no navigation and no
-- hero no ground point either.
tap(c, V2(640 + d, 360))
assert(#swipes == 4 and #picks == 0 and #grounds == 0)

-- Boxes under the finger are picked, a box on the hero layer is not; 25 stacked boxes give 20.
local box = Engine.Node("box")
box.transform.position = V(1, 0, 6)
box:AddComponent(Engine.BoxCollider)
local heroBox = Engine.Node("heroBox")
heroBox.transform.position = V(1, 1, 6)
heroBox.layer = heroLayer
heroBox:AddComponent(Engine.BoxCollider)
tap(screen(1, 6))
assert(#picks == 1 and picks[1].n == 1 and picks[1].names[1] == "box")
for i = 1, 25 do
    local b = Engine.Node("stack" .. i)
    b.transform.position = V(6, i * 0.01, 6)
    b:AddComponent(Engine.BoxCollider).size = V(2, 2, 2)
end
tap(screen(6, 6))
assert(picks[2].n == 20 and #picks[2].names == 20)

-- Ground points: the navigation geometry under the finger.
local function navm(cells)
    local index, verts, polys, tris = {}, {}, {}, {}
    local function vertex(x, z)
        local key = x .. "," .. z
        if not index[key] then
            verts[#verts + 1] = string.pack("<fff", x, 0, z)
            index[key] = #verts - 1
        end
        return index[key]
    end
    for _, cell in ipairs(cells) do
        local a, b = vertex(cell[1], cell[2]), vertex(cell[1] + 1, cell[2])
        local dd, e = vertex(cell[1] + 1, cell[2] + 1), vertex(cell[1], cell[2] + 1)
        polys[#polys + 1] = string.pack("<BBHHHHH", 4, 1, 1, a, b, dd, e)
        tris[#tris + 1] = string.pack("<IIIIII", a, b, dd, a, dd, e)
    end
    return "QVNM" .. string.pack("<I4I4", 1, #verts) .. table.concat(verts)
        .. string.pack("<I4", #polys) .. table.concat(polys)
        .. string.pack("<I4", #verts) .. table.concat(verts)
        .. string.pack("<I4", #tris * 2) .. table.concat(tris)
end
local corridor = {}
for x = 0, 7 do corridor[#corridor + 1] = { x, 0 } end
maps:LoadNavData("strip", navm(corridor), nil)
assert(maps:GetNavMeshGame() ~= 0)
local function lastGround() return grounds[#grounds] end
local function near(p, x, y, z) return math.abs(p.x - x) < 0.02 and math.abs(p.y - y) < 0.02 and math.abs(p.z - z) < 0.02 end
tap(screen(5.5, 0.5))
assert(#grounds == 1 and near(lastGround(), 5.5, 0, 0.5), "on the mesh")
local gp = input:GetPositionByVector2(3.25, 0.75, 10)
assert(near(gp, 3.25, 0, 0.75))
assert(near(input:GetPositionByVector2(3.25, 4, 10), 0, 0, 0))

-- Off the mesh: the hero's plane, pulled back to where the walk from the hero stops.
local hero = Engine.Node("hero")
hero.transform.localPosition = V(2.5, 0, 0.5)
input:SetHeroTransform(hero.transform)
assert(input:GetHeroTransform() == hero.transform)
tap(screen(2.5, 3))
assert(#grounds == 2 and near(lastGround(), 2.5, 0, 1), "stops at the strip's edge")
-- Without navigation the point on the hero's plane itself.
maps:Clear()
tap(screen(2.5, 3))
assert(#grounds == 3 and near(lastGround(), 2.5, 0, 3))
assert(near(input:GetPositionByVector2(3.25, 0.75, 10), 0, 0, 0))

-- The scene rendering into a half-size target: screen points are scaled into its pixels.
local post = PostProcessManager.instance
post.isFBOEnabled, post.customRTRatio = true, 0.5
local full = screen(2.5, 3)
tap(V2(full.x * 2, full.y * 2))
assert(#grounds == 4 and near(lastGround(), 2.5, 0, 3), "scaled target")
post.isFBOEnabled, post.customRTRatio = false, 1
table.remove(grounds)

-- A tap on the sky reports no ground point: the camera looks level, the upper half is sky.
camNode.transform.eulerAngles = V(0, 0, 0)
tap(V2(640, 700))
assert(#grounds == 3)
camNode.transform.eulerAngles = V(90, 0, 0)

-- A custom pick runs at once; without the object callback nothing at all is reported.
input:SetCustomRayCast(screen(2.5, 3))
assert(#grounds == 4)
input:SetTouchNodeCallback(nil)
tap(screen(1, 6))
assert(#picks == 2 and #grounds == 4, "only the ground callback: nothing")

-- Five touches down: the frame is ignored, no press is recorded and no tap is made.
input:SetTouchNodeCallback(function(nodes, n) picks[#picks + 1] = { n = n, names = {} } end)
local before = #picks
for f = 0, 4 do Engine.Input.InjectTouch(f, Phase.Began, screen(1, 6)) end
frames(1)
for f = 0, 4 do Engine.Input.InjectTouch(f, Phase.Ended, screen(1, 6)) end
frames(1)
assert(#picks == before and #swipes == 4)
-- One finger's press, another's release: the shared recogniser sees the swipe.
Engine.Input.InjectTouch(0, Phase.Began, screen(1, 6))
Engine.Input.InjectTouch(1, Phase.Began, V2(10, 10))
frames(1)
Engine.Input.InjectTouch(1, Phase.Ended, V2(10, 10 + d + 1))
frames(1)
assert(swipes[#swipes] == "up")
Engine.Input.InjectTouch(0, Phase.Ended, screen(1, 6))
frames(1)
assert(#picks == before + 1, "the other finger's release is a tap")

input:ClearAllCallbacks()
tap(c, V2(640 + d + 1, 360))
assert(#swipes == 5)
