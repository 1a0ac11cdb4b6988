-- The map parts that need no pixels: shared lightmap slots, group colour arrays, areas,
-- minimap sizes, camera presets, keyframed fog, the hero's grass reach, the shadow-mask scene.
local white = Engine.Texture2D.whiteTexture
local function datas(n)
    local list = {}
    for i = 1, n do
        local d = LightmapTexturesContainer.Data()
        d.lightmapColor = Engine.Texture2D(1, 1)
        list[i] = d
    end
    return list
end
local function slots(id) return table.concat(MultiLightmapManager.instance.mapLightmapIndices[id] or {}, ",") end

local m = MultiLightmapManager.instance
m:Setup("1001", datas(3))
assert(m:GetLightMapIndex("1002", 1) == 4, "a group that wakes first gets the slot it will have")
m:Setup("1002", datas(2))
m:Setup("1002", datas(5))
assert(slots("1001") == "0,1,2" and slots("1002") == "3,4", slots("1001") .. " " .. slots("1002"))
m:Clean("1001")
assert(Engine.LightmapSettings.lightmaps[1].lightmapColor == white, "a freed slot is white")
m:Setup("1003", datas(4))
assert(slots("1003") == "0,1,2,5", slots("1003"))
-- Out of slots: the rest record -1, show nothing and free nothing.
m:Setup("1004", datas(3))
assert(slots("1004") == "6,7,-1", slots("1004"))
assert(m:GetLightMapIndex("1004", 2) == -1)
local slot0 = Engine.LightmapSettings.lightmaps[1].lightmapColor
m:Clean("1004")
assert(Engine.LightmapSettings.lightmaps[1].lightmapColor == slot0, "slot 0 stays with its map")
for _, id in ipairs({ "1002", "1003" }) do m:Clean(id) end
assert(MultiLightmapManager.GetMapIdByName("1001_group3") == "1001")
assert(MultiLightmapManager.GetMapIdByName("plain") == "plain")

-- Sharing off: slot i takes entry i, further slots go white, the keyword tells of a missing mask.
local holder = Engine.Node("2001_lightmaps")
holder:SetActive(false)
local container = holder:AddComponent(LightmapTexturesContainer)
local two = datas(2)
two[1].shadowMask = Engine.Texture2D(1, 1)
container.datas = two
holder:SetActive(true)
assert(Engine.Shader.IsKeywordEnabled("_QV_LD_LIGHTMAPS"), "a map without shadow masks")
assert(Engine.LightmapSettings.lightmaps[3].lightmapColor == white)
-- A newer map took slot 0: releasing the older leaves it and the keyword alone.
local newer = Engine.LightmapSettings.lightmaps
newer[1] = Engine.LightmapData()
newer[1].lightmapColor = Engine.Texture2D(1, 1)
Engine.LightmapSettings.lightmaps = newer
container:Unapply()
assert(Engine.LightmapSettings.lightmaps[1].lightmapColor == newer[1].lightmapColor)
assert(Engine.Shader.IsKeywordEnabled("_QV_LD_LIGHTMAPS"), "a partial release keeps the keyword")

-- Colour arrays: three multipliers over two main colours give three white main colours.
local mat = Engine.Material(Engine.Shader.Find("QV/SceneLit"))
local info = MapGroupRuntimeInfo.MaterialInfo()
info.material = mat
info.mainColors = { Engine.Color(1, 0, 0, 1), Engine.Color(0, 1, 0, 1) }
info.emissionColorMuls = { Engine.Color(1, 1, 1, 1), Engine.Color(1, 1, 1, 1), Engine.Color(1, 1, 1, 1) }
info:Apply()
assert(mat:GetInt("_MainColorArray_Num") == 3 and mat:GetVectorArray("_MainColorArray")[1].y == 1)
-- A faded copy carries the arrays and their counts; a material without the count gets neither.
local item = Engine.Node("item"):AddComponent(MapItemBounds)
local copy = item:GetNewMaterial(nil, mat)
assert(copy:GetInt("_MainColorArray_Num") == 3 and #copy:GetVectorArray("_MainColorArray") == 3)
assert(copy.renderQueue == 3000 and copy:GetInt("_ZWrite") == 0)

-- Areas: the edge is inside, overlapping areas are all reported in order.
local function area(cx)
    local a = MapAreaInfo()
    a.m00, a.m22, a.m03 = 1, 1, -cx
    return a
end
local areas = Engine.Node("areas"):AddComponent(MapAreaContainer)
areas.areaList = { area(0), area(0.5), area(5) }
local seen = {}
areas:ForeachVisibleArea(Engine.Vector3(0.5, 9, 0), function(a) seen[#seen + 1] = a.m03 end)
assert(#seen == 2 and seen[1] == 0 and seen[2] == -0.5, #seen)

-- Minimap sizes.
local v = MapConfig.GetMapImageSize(1000, 500, "p1")
assert(v.x == 0 and v.y == 1220, tostring(v))
local s, blank = MapConfig.GetMapImageSizeEx(10, 10, "p3")
assert(s.x == 88 and s.y == 88 and blank.x == 316, tostring(s) .. tostring(blank))
s = MapConfig.GetMapImageSizeForP3(201, 100)
assert(s.x == 1446 and s.y == 720, tostring(s))
assert(not pcall(MapConfig.GetMapImageSizeEx, 0, 5, "p1"))
local ok, w, h = MapConfig.GetImageDesignSize("x9")
assert(not ok and w == 815 and h == 610)

-- Camera presets: a rig without a shaker keeps only the mover's values.
local mover = Engine.Node("mover").transform
mover.localPosition = Engine.Vector3(1, 2, 3)
local preset = MapCameraInfo.GainBaseInfo(mover)
assert(preset.moverPosition.y == 2 and preset.fov == 0)
local shaker = Engine.Node("SceneCameraShaker").transform
shaker:SetParent(mover, false)
local holderT = Engine.Node("SceneCameraHolder").transform
holderT:SetParent(shaker, false)
local depth = Engine.Node("DepthCamera"):AddComponent(Engine.Camera)
depth.transform:SetParent(shaker, false)
preset.fov, preset.near, preset.far = 40, 0.5, 300
MapCameraInfo.EffectBaseInfo(preset, mover)
assert(depth.fieldOfView == 40 and depth.farClipPlane == 300, "the depth camera gets the lens")

-- The hero's grass reach from its box collider; a second hero takes over.
local hero = Engine.Node("hero")
hero.transform.localScale = Engine.Vector3(1.5, 1, 1)
hero:AddComponent(Engine.BoxCollider).size = Engine.Vector3(2, 1, 3)
local attach = hero:AddComponent(HeroPlayerAttach)
frames(2)
assert(attach.maxDistance == 3, attach.maxDistance)
assert(Engine.Shader.GetGlobalFloat("_GrassAnimMaxDistance") == 3)
local other = Engine.Node("hero2"):AddComponent(HeroPlayerAttach)
frames(1)
assert(not attach.enabled and HeroPlayerAttach.curActive == other)
other.enabled = false
assert(HeroPlayerAttach.curActive == nil)

-- Keyframed fog: the first frame binds and copies, the next applies.
local root = Engine.Node("MapRoot"):AddComponent(MapRootInfo)
root.fog.enable = true
root.fog.distanceEnd = 70
local keys = Engine.Node("keys"):AddComponent(MapRootKeyFrame)
keys.isEnabled = true
frames(1)
assert(keys.mapRootInfo == root and keys.distanceEnd == 70)
keys.distanceEnd = 20
frames(1)
assert(root.fog.distanceEnd == 20 and Engine.Shader.GetGlobalVector("_FogParams").z ~= 0)

-- The shadow-mask scene: loaded once, its first root the container; a scene without roots
-- gets a new one; another scene's load changes nothing.
local builds = 0
Engine.SceneManager.AddScene("SceneWithShadowMask", function() builds = builds + 1 end)
OptimizedSceneContainer.LoadDefault(false)
assert(builds == 1 and OptimizedSceneContainer.root.name == "NewOptimizedSceneContainer")
assert(OptimizedSceneContainer.scene:name() == "SceneWithShadowMask")
OptimizedSceneContainer.LoadDefault(false)
assert(builds == 1, "a live container is not loaded again")
Engine.SceneManager.AddScene("SceneWithShadowMask", function()
    builds = builds + 1
    Engine.Node("Holder")
end)
OptimizedSceneContainer.LoadDefault(true)
assert(builds == 2 and OptimizedSceneContainer.root.name == "Holder")

-- An animated copy keeps the static mesh's lightmapping; an unlit mesh gets no copy.
local template = Engine.Node("animated")
template:AddComponent(Engine.SkinnedMeshRenderer)
local function static(index)
    local n = Engine.Node("static")
    n:AddComponent(Engine.MeshRenderer).lightmapIndex = index
    n:AddComponent(MapAnimator).autoApply = false
    return n
end
local lit = static(2)
local animator = lit:GetComponent(MapAnimator)
animator.replaceObject = template
animator:Apply()
animator:Apply()
assert(lit.transform.childCount == 1, "one copy at most")
local copyNode = lit.transform:GetChild(0).node
assert(copyNode:GetComponent(Engine.SkinnedMeshRenderer).lightmapIndex == 2)
assert(lit.layer == Engine.Layers.NameToLayer("FakeShadow"))
assert(copyNode.layer == Engine.Layers.NameToLayer("NotCastShadow"))
local unlit = static(-1)
unlit:GetComponent(MapAnimator).replaceObject = template
unlit:GetComponent(MapAnimator):Apply()
assert(unlit.transform.childCount == 0 and unlit:GetComponent(MapAnimator).applied)
assert(MapGroupNames.GetGroupName(-1) == "Group-1")

-- A scene's roots switched together; an invalid scene changes nothing.
Engine.SceneManager.AddScene("TwoRoots", function()
    Engine.Node("left")
    Engine.Node("right")
end)
Engine.SceneManager.LoadScene("TwoRoots", Engine.LoadSceneMode.Additive)
local two = Engine.SceneManager.GetSceneByName("TwoRoots")
assert(two:rootCount() == 2, "roots made before the load stay in their scene")
SceneUtil.SetSceneRootsActive(two, false)
for _, r in ipairs(two:GetRootNodes()) do assert(not r.activeSelf, r.name) end
SceneUtil.SetSceneRootsActive(Engine.Scene(), true)
for _, r in ipairs(two:GetRootNodes()) do assert(not r.activeSelf) end
SceneUtil.SetSceneRootsActive(two, true)
for _, r in ipairs(two:GetRootNodes()) do assert(r.activeSelf) end
