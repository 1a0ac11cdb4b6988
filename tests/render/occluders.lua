-- A wall between the camera and the hero: the hero's silhouette shows through it, the wall
-- fades once the ray march meets it and comes back with its own materials when the hero
-- steps aside. A pond mirrors what stands in it.
local function at(world)
    local s = rig.sceneCamera:WorldToScreenPoint(world)
    return pixel(math.floor(s.x), math.floor(s.y))
end

scenario(function()
    local hero = Engine.Node("hero")
    hero.transform.position = Engine.Vector3(0, 0, 10)
    local body = Engine.Node("body")
    body.transform:SetParent(hero.transform, false)
    body.transform.localScale = Engine.Vector3(2, 2, 1)
    local skinned = body:AddComponent(Engine.SkinnedMeshRenderer)
    local donor, heroMat = quad(Engine.Color(0, 1, 0, 1), 0, -50, 0, 1)
    skinned.sharedMesh = donor:GetComponent(Engine.MeshFilter).sharedMesh
    skinned.sharedMaterial = heroMat

    local wall, wallMat = quad(Engine.Color(1, 0, 0, 1), 0, 0, 5, 3, "QV/SceneLit")
    local second = Engine.Material(ShaderManager.Get("QV/SceneLit"))
    local wallRenderer = wall:GetComponent(Engine.MeshRenderer)
    wallRenderer.sharedMaterials = { wallMat, second }
    local bounds = wall:AddComponent(MapItemBounds)
    local root = Engine.Node("MapRoot"):AddComponent(MapRootInfo)
    root.entityLightSetting.ambient = Engine.Color(1, 1, 1, 0)
    root:Apply()

    -- The silhouette: where the wall covers the hero, blended over the wall.
    local shelter = hero:AddComponent(HeroShelterEffect)
    frames(2)
    local covered = at(Engine.Vector3(0, 0, 5))
    local bare = at(Engine.Vector3(1.2, 0, 5))
    check(bare.r > 0.9 and bare.b < 0.1, "the wall beside the hero", tostring(bare))
    check(covered.b > 0.4 and covered.r < 0.7, "the silhouette through the wall", tostring(covered))
    shelter.enabled = false
    frames(1)
    check(at(Engine.Vector3(0, 0, 5)).b < 0.1, "no silhouette while disabled")

    -- The ray march meets the wall on its 9th frame; the fade takes 14 more.
    local march = Engine.Node("march"):AddComponent(CameraRayMarch)
    march.heroNode = hero
    frames(9)
    check(not bounds.isReplaced, "no test before the 9th frame")
    frames(1)
    check(bounds.isReplaced and #march.hitCache == 1, "the wall is met")
    frames(16)
    local faded = at(Engine.Vector3(0, 0, 5))
    check(faded.g > 0.6 and faded.r < 0.4, "the hero shows through the faded wall", tostring(faded))
    check(#wallRenderer.sharedMaterials == 1, "one transparent copy while faded")
    local copy = wallRenderer.sharedMaterial
    check(copy ~= wallMat and copy.renderQueue == 3000, "the copy is transparent")

    -- Stepping aside: the next re-check after the fade starts the fade back.
    hero.transform.position = Engine.Vector3(6, 0, 10)
    frames(40)
    check(not bounds.isReplaced, "the wall is no longer met")
    local back = wallRenderer.sharedMaterials
    check(#back == 2 and back[1] == wallMat and back[2] == second, "every own material is back")
    check(at(Engine.Vector3(0, 0, 5)).r > 0.9, "the wall is opaque again")

    -- Faded again, then destroyed: the renderer keeps its own materials, not dead copies.
    hero.transform.position = Engine.Vector3(0, 0, 10)
    frames(20)
    check(bounds.isReplaced, "faded again")
    check(wallRenderer.sharedMaterial == copy, "the copy is reused")
    Engine.Object.Destroy(bounds)
    frames(1)
    check(#wallRenderer.sharedMaterials == 2 and wallRenderer.sharedMaterial == wallMat,
          "destroyed while faded: own materials back")
    Engine.Object.Destroy(wall)
    Engine.Object.Destroy(hero)

    -- The pond: a yellow post standing in water seen from above at a slant.
    rig.sceneCameraHolder.localEulerAngles = Engine.Vector3(20, 0, 0)
    local water = Engine.Node("pond")
    water.transform.position = Engine.Vector3(0, -1.5, 12)
    water.transform.localScale = Engine.Vector3(20, 1, 20)
    local surface = Engine.Mesh()
    local up = Engine.Vector3(0, 1, 0)
    surface.vertices = { Engine.Vector3(-0.5, 0, -0.5), Engine.Vector3(-0.5, 0, 0.5),
                         Engine.Vector3(0.5, 0, 0.5), Engine.Vector3(0.5, 0, -0.5) }
    surface.normals = { up, up, up, up }
    surface.triangles = { 0, 1, 2, 0, 2, 3 }
    water:AddComponent(Engine.MeshFilter).sharedMesh = surface
    local waterMat = Engine.Material(ShaderManager.Get("QV/Water"))
    waterMat.color = Engine.Color(0.1, 0.2, 0.5, 1)
    water:AddComponent(Engine.MeshRenderer).sharedMaterial = waterMat
    local reflection = water:AddComponent(PlanarReflection)
    quad(Engine.Color(1, 1, 0, 1), 0, 0, 12, 3, "QV/Unlit/Color")
    frames(2)
    local mirrored = at(Engine.Vector3(0, -3, 12))
    local open = at(Engine.Vector3(4, -3, 12))
    check(mirrored.r > open.r + 0.3 and mirrored.g > open.g + 0.3, "the pond mirrors the post",
          tostring(mirrored), tostring(open))
    local target = reflection.renderTexture
    check(target.name == "WaterReflection" and target.width == 160 and target.height == 90,
          "half-size reflection target")
    check(water.layer == 4, "the surface is on the water layer")
    check(not Engine.Graphics.invertCulling, "culling restored after the reflection")
    -- Once the reflection is gone, nothing draws into or samples its freed target.
    Engine.Object.Destroy(reflection)
    frames(1)
    check(rig.reflectionCamera.targetTexture == nil, "the freed target is unbound")
    check(waterMat:GetTexture("_ReflectionTex") == nil, "the material no longer samples it")
end)
