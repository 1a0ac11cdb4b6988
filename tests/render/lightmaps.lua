-- Two maps loaded together share the lightmap slots and each shows its own map; loading and
-- unloading them 50 times leaves the slots and the live GL objects as they were.

-- A map root "<id>_root" with its lightmap holder and one group lighting one square.
local function loadMap(id, color, x, textures)
    local root = Engine.Node(id .. "_root")
    root:SetActive(false)
    local holder = Engine.Node(id .. "_lightmaps")
    holder.transform:SetParent(root.transform, false)
    local container = holder:AddComponent(LightmapTexturesContainer)
    local data = LightmapTexturesContainer.Data()
    data.lightmapColor = solid(4, 4, color)
    textures[#textures + 1] = data.lightmapColor
    container.datas = { data }
    local square = quad(Engine.Color(1, 1, 1, 1), x, 0, 5, 1.5, "QV/SceneLit")
    square.transform:SetParent(root.transform, true)
    local group = Engine.Node(id .. "_group1")
    group.transform:SetParent(root.transform, false)
    local info = MapGroupRuntimeInfo.LightmapInfo()
    info.renderer = square:GetComponent(Engine.MeshRenderer)
    info.lightmapIndex = 0
    group:AddComponent(MapGroupRuntimeInfo).lightmapInfos = { info }
    root:SetActive(true)
    return root, info.renderer
end

scenario(function()
    MultiLightmapManager.instance.enable = true
    frames(2)
    local slotsBefore = Engine.LightmapSettings.usedSlotCount
    local textures = {}
    local a, ra = loadMap("1001", Engine.Color(1, 0, 0, 1), -1, textures)
    local b, rb = loadMap("1002", Engine.Color(0, 0, 1, 1), 1, textures)
    frames(2)
    check(ra.lightmapIndex == 0 and rb.lightmapIndex == 1, "each map its own slot",
          ra.lightmapIndex, rb.lightmapIndex)
    local left, right = pixel(128, 90), pixel(192, 90)
    check(left.r > 0.8 and left.b < 0.2, "the first map shows its lightmap", tostring(left))
    check(right.b > 0.8 and right.r < 0.2, "the second map shows its lightmap", tostring(right))
    check(Engine.LightmapSettings.usedSlotCount == slotsBefore + 2, "two slots taken")

    -- Unloading the first frees only its slot; the second keeps its picture.
    Engine.Object.Destroy(a)
    frames(2)
    check(Engine.LightmapSettings.usedSlotCount == slotsBefore + 1, "one slot freed")
    check(pixel(192, 90).b > 0.8, "the second map is untouched")
    Engine.Object.Destroy(b)
    for _, t in ipairs(textures) do Engine.Object.Destroy(t) end
    cleanup()
    frames(3)

    local objects = Engine.Graphics.liveObjects
    for _ = 1, 50 do
        textures = {}
        local m1 = loadMap("1001", Engine.Color(1, 0, 0, 1), -1, textures)
        local m2 = loadMap("1002", Engine.Color(0, 0, 1, 1), 1, textures)
        frames(1)
        Engine.Object.Destroy(m1)
        Engine.Object.Destroy(m2)
        for _, t in ipairs(textures) do Engine.Object.Destroy(t) end
        cleanup()
        frames(1)
    end
    frames(3)
    check(Engine.LightmapSettings.usedSlotCount == slotsBefore, "slots as they were",
          Engine.LightmapSettings.usedSlotCount, slotsBefore)
    check(Engine.Graphics.liveObjects == objects, "GL objects as they were",
          Engine.Graphics.liveObjects, objects)
end)
