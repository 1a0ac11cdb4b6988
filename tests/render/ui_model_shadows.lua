-- A model inside the UI casts its ground shadow through the stencil: the flattened silhouette
-- is darkened once per pixel, not under the model, cut by the clip and turned with the target;
-- its self shadow darkens what lies under a part of it; the simulated perspective draws what
-- lies behind the model smaller, towards the wrapper's place.

-- Boxes given as {x0, y0, z0, x1, y1, z1} in one mesh, each face with its own normal.
local function boxes(list)
    local v, n, t = {}, {}, {}
    local function face(a, b, c, d, normal)
        local base = #v
        for _, p in ipairs({ a, b, c, d }) do
            v[#v + 1] = p
            n[#n + 1] = normal
        end
        for _, i in ipairs({ 0, 1, 2, 0, 2, 3 }) do t[#t + 1] = base + i end
    end
    local V = Engine.Vector3
    for _, b in ipairs(list) do
        local x0, y0, z0, x1, y1, z1 = table.unpack(b)
        face(V(x0, y1, z0), V(x0, y1, z1), V(x1, y1, z1), V(x1, y1, z0), V(0, 1, 0))
        face(V(x0, y0, z0), V(x1, y0, z0), V(x1, y0, z1), V(x0, y0, z1), V(0, -1, 0))
        face(V(x0, y0, z0), V(x0, y1, z0), V(x1, y1, z0), V(x1, y0, z0), V(0, 0, -1))
        face(V(x0, y0, z1), V(x1, y0, z1), V(x1, y1, z1), V(x0, y1, z1), V(0, 0, 1))
        face(V(x0, y0, z0), V(x0, y0, z1), V(x0, y1, z1), V(x0, y1, z0), V(-1, 0, 0))
        face(V(x1, y0, z0), V(x1, y1, z0), V(x1, y1, z1), V(x1, y0, z1), V(1, 0, 0))
    end
    local mesh = Engine.Mesh()
    mesh.vertices = v
    mesh.normals = n
    mesh.triangles = t
    local uv = {}
    for i = 1, #v do uv[i] = Engine.Vector2(0.5, 0.5) end
    mesh.uv = uv
    return mesh
end

local function model(name, list, color)
    local node = Engine.Node(name)
    node:AddComponent(Engine.MeshFilter).sharedMesh = boxes(list)
    local mat = Engine.Material(ShaderManager.Get("QV/ModelBase"))
    mat.color = color
    mat:SetFloat("_Cull", 0)
    node:AddComponent(Engine.MeshRenderer).sharedMaterial = mat
    return node
end

local function gray(p) return (p.r + p.g + p.b) / 3 end

scenario(function()
    local root = UI.Stage.instance.root
    local back = UI.Image()
    back.texture = UI.UiTexture(solid(2, 2, Engine.Color(1, 1, 1, 1)))
    back:SetSize(320, 180)
    root:AddChild(back)
    local panel = UI.Panel()
    panel:SetSize(320, 180)
    root:AddChild(panel)

    -- A cube floating one unit over its ground, to the side of the target's origin, seen from
    -- above: its shadow lies on the ground below it on screen.
    local host = UiModelHost()
    host:SetPosition(160, 110)
    panel:AddChild(host)
    local cube = model("floating", { { 0.6, 1.0, -0.3, 1.2, 1.6, 0.3 } }, Engine.Color(0.2, 0.3, 1, 1))
    cube.transform.localScale = Engine.Vector3(40, 40, 40)
    cube.transform.localEulerAngles = Engine.Vector3(-35, 0, 0)
    UiModelHost.PrepareModelNode(cube)
    host:SetWrapTarget(cube, true)
    frames(2)
    local copy = host:GetMaterials()[1]
    check(copy.shader.name == "Hidden/QV/ModelBaseStencilShadow", "prepared for the shadow", copy.shader.name)
    local plain = grab()

    host:SetShadowInfo(true, 1, 1, 0.6)
    frames(2)
    -- The cube's own pixels and the ground right under its origin, on screen.
    local cam = rig.uiCamera
    local function screen(localPoint)
        local s = cam:WorldToScreenPoint(cube.transform:TransformPoint(localPoint))
        return math.floor(s.x), math.floor(s.y)
    end
    local sx, sy = screen(Engine.Vector3(0.9, 0, 0))
    local shade = gray(pixel(sx, sy))
    check(near(shade, 0.4, 0.05), "the shadow darkens its ground once: 1 - 0.6", shade)
    local cx, cy = screen(Engine.Vector3(0.9, 1.6, 0))
    local top = pixel(cx, cy + 2)
    check(top.b > top.r + 0.2, "the cube itself is not darkened over", tostring(top))
    local ox, oy = screen(Engine.Vector3(-0.9, 0, 0))
    check(gray(pixel(ox, oy)) > 0.97, "no shadow where nothing stands over the ground", tostring(pixel(ox, oy)))

    -- The shadow turns with the target.
    cube.transform.localEulerAngles = Engine.Vector3(-35, 180, 0)
    frames(2)
    -- The cube's side now lies at -x on screen: the shadow follows it there.
    check(gray(pixel(sx, sy)) > 0.97, "the old place is lit again", tostring(pixel(sx, sy)))
    local tx, ty = screen(Engine.Vector3(0.9, 0, 0))
    check(near(gray(pixel(tx, ty)), 0.4, 0.05), "the shadow moved with it", tostring(pixel(tx, ty)))
    cube.transform.localEulerAngles = Engine.Vector3(-35, 0, 0)

    -- A clip over half of the shadow cuts it.
    panel:SetPosition(0, 0)
    panel:SetSize(sx + 1, 180)
    panel.clipping = true
    frames(2)
    check(near(gray(pixel(sx - 3, sy)), 0.4, 0.05), "inside the clip", tostring(pixel(sx - 3, sy)))
    check(gray(pixel(sx + 4, sy)) > 0.97, "cut by the clip", tostring(pixel(sx + 4, sy)))
    panel.clipping = false
    panel:SetSize(320, 180)

    -- Off again: the picture is as before, and no stencil mark is left for a later shadow.
    host:SetShadowEnabled(false)
    frames(2)
    check(difference(plain, grab()) < 0.02, "shadow off gives the plain picture", difference(plain, grab()))
    host:Dispose()
    frames(1)

    -- The older wrapper casts the same shadow through its quad.
    local wrapper = UiModelWrapper()
    wrapper:SetPosition(160, 110)
    panel:AddChild(wrapper)
    local cube2 = model("floating", { { 0.6, 1.0, -0.3, 1.2, 1.6, 0.3 } }, Engine.Color(0.2, 0.3, 1, 1))
    cube2.transform.localScale = Engine.Vector3(40, 40, 40)
    cube2.transform.localEulerAngles = Engine.Vector3(-35, 0, 0)
    wrapper:SetWrapTarget(cube2, true)
    wrapper:SetShadowInfo(true, 1, 1, 0.6)
    frames(2)
    check(near(gray(pixel(sx, sy)), 0.4, 0.05), "the older wrapper's shadow", tostring(pixel(sx, sy)))
    check(gray(pixel(ox, oy)) > 0.97, "and only there", tostring(pixel(ox, oy)))
    wrapper:Dispose()
    frames(1)

    -- Self shadow: a block over a slab, lit along the slab's normal (the model leans towards
    -- the viewer by 40 degrees, the light comes down at 50); the slab is darker under the block.
    UiModelHostShadow.enabled = true
    local selfHost = UiModelHost()
    selfHost:SetPosition(160, 120)
    panel:AddChild(selfHost)
    local table_ = model("table", { { -1.5, 0, -1.5, 1.5, 0.1, 1.5 }, { -0.4, 1.0, -0.4, 0.4, 1.4, 0.4 } },
                         Engine.Color(1, 1, 1, 1))
    table_.transform.localScale = Engine.Vector3(30, 30, 30)
    table_.transform.localEulerAngles = Engine.Vector3(-40, 0, 0)
    selfHost:SetWrapTarget(table_, true)
    -- The model's light along the slab's normal, strong over a weak ambient.
    local lit = table_:GetComponent(Engine.MeshRenderer).sharedMaterial
    lit:SetVector("_GlobalLightDirection", Engine.Vector4(0, math.cos(math.rad(40)), -math.sin(math.rad(40)), 0))
    lit:SetColor("_SceneModelLightColor", Engine.Color(0.7, 0.7, 0.7, 1))
    lit:SetColor("_SceneModelAmbient", Engine.Color(0.2, 0.2, 0.2, 1))
    frames(2)
    local function slab(x, z)
        local s = cam:WorldToScreenPoint(table_.transform:TransformPoint(Engine.Vector3(x, 0.1, z)))
        return gray(pixel(math.floor(s.x), math.floor(s.y)))
    end
    local under, aside = slab(0, 0), slab(1.1, 1.1)
    selfHost:SetSelfShadowInfo(true, 0.8, 50, 0)
    check(selfHost:GetSelfShadowCamera() ~= nil, "a caster")
    frames(3)
    local underShadow, asideShadow = slab(0, 0), slab(1.1, 1.1)
    check(underShadow < under - 0.1, "darker under the block", under, underShadow)
    check(near(asideShadow, aside, 0.02), "unchanged beside it", aside, asideShadow)
    selfHost:SetSelfShadowEnabled(false)
    frames(2)
    check(near(slab(0, 0), under, 0.02), "self shadow off", slab(0, 0), under)
    check(UiModelHostShadow.s_currentInstance == 0, "the caster is gone")
    selfHost:Dispose()
    UiModelHostShadow.enabled = false
    frames(1)

    -- Simulated perspective: a square well behind the model's plane draws smaller, towards the
    -- wrapper's place; one in its plane keeps its size.
    local perspHost = UiModelHost()
    perspHost:SetPosition(160, 90)
    panel:AddChild(perspHost)
    local pair = model("pair", { { -3, -1, -0.1, -1, 1, 0.1 }, { 1, -1, 2.9, 3, 1, 3.1 } },
                       Engine.Color(1, 0.2, 0.2, 1))
    pair.transform.localScale = Engine.Vector3(30, 30, 30)
    perspHost:SetWrapTarget(pair, true)
    frames(2)
    -- Outer edges, on screen: near square from x 70 to 130, far one from 190 to 250.
    local function red(x) return uiPixel(x, 90).g < 0.5 end
    check(red(75) and red(245), "both squares drawn flat", tostring(uiPixel(75, 90)), tostring(uiPixel(245, 90)))
    perspHost:SetPerspectiveInfo(true, 60, 160, 1000)
    frames(2)
    check(red(75), "the square in the model's plane keeps its size", tostring(uiPixel(75, 90)))
    check(not red(245) and red(200), "the square behind draws smaller, towards the centre",
          tostring(uiPixel(245, 90)), tostring(uiPixel(200, 90)))
    perspHost:SetPerspectiveInfo(false, 60, 160, 1000)
    frames(2)
    check(red(245), "flat again", tostring(uiPixel(245, 90)))
    perspHost:Dispose()
    panel:Dispose()
    back:Dispose()
end)
