-- A model inside the UI draws between the UI behind and before it, is cut by its panel's clip
-- and fades with its alpha; a rotated atlas region copies out upright; a head plate follows its
-- character while the scene renders into a scaled target.
local H = 180

scenario(function()
    local root = UI.Stage.instance.root
    local back = UI.Image()
    back.texture = UI.UiTexture(solid(2, 2, Engine.Color(1, 0, 0, 1)))
    back:SetSize(320, 180)
    root:AddChild(back)
    local panel = UI.Panel()
    panel:SetPosition(100, 40)
    panel:SetSize(120, 100)
    panel.clipping = true
    root:AddChild(panel)
    local host = UiModelHost()
    host:SetPosition(60, 50)
    panel:AddChild(host)
    local model = quad(Engine.Color(1, 1, 1, 1), 0, 0, 0, 1, "QV/Lit")
    model.transform.localScale = Engine.Vector3(160, 160, 1)
    host:SetWrapTarget(model, true)
    local front = UI.Image()
    front.texture = UI.UiTexture(solid(2, 2, Engine.Color(0, 1, 0, 1)))
    front:SetSize(20, 20)
    front:SetPosition(150, 80)
    root:AddChild(front)
    frames(2)
    local m = uiPixel(120, 60)
    check(m.g > 0.2 and math.abs(m.r - m.g) < 0.05, "the model over the UI behind", tostring(m))
    local f = uiPixel(160, 90)
    check(f.g > 0.9 and f.r < 0.1, "the UI before it over the model", tostring(f))
    local cut = uiPixel(90, 90)
    check(cut.r > 0.9 and cut.g < 0.1, "cut by the panel's clip", tostring(cut))
    check(model.layer == Engine.Layers.NameToLayer("UI"), "on the UI layer")

    host.alpha = 0.5
    frames(2)
    local faded = uiPixel(120, 60)
    check(faded.r > m.r + 0.05 and faded.g < m.g - 0.2, "faded with its alpha", tostring(faded))
    host.alpha = 1

    -- A ground shadow goes under the target and comes off again.
    host:SetShadowInfo(true, 0.7, 0.7, 0.5)
    check(host.shadowNode ~= nil, "ground shadow made")
    host:SetShadowEnabled(false)
    check(host.shadowNode == nil, "ground shadow gone")

    -- Dispose destroys the copies and the target.
    local copies = host:GetMaterials()
    check(#copies == 1, "one copy", #copies)
    host:Dispose()
    frames(1)
    check(not Engine.Object.IsValid(copies[1]) and not Engine.Object.IsValid(model), "copies and target destroyed")
    panel:Dispose()
    front:Dispose()

    -- Material effects reach the UI copies while the model is shown, and leave them after.
    local fxPanel = UI.Panel()
    fxPanel:SetSize(320, 180)
    root:AddChild(fxPanel)
    local fxHost = UiModelHost()
    fxHost:SetPosition(160, 90)
    fxPanel:AddChild(fxHost)
    local actor, actorMat = quad(Engine.Color(0.2, 0.2, 1, 1), 0, 0, 0, 1, "QV/ModelBase")
    actorMat:SetFloat("_Cull", 0)
    actor.name = "5005_actor"
    actor.transform.localScale = Engine.Vector3(100, 100, 1)
    local fx = actor:AddComponent(ModelShaderEffect)
    fx.renderers = { actor:GetComponent(Engine.MeshRenderer) }
    fxHost:SetWrapTarget(actor, true)
    frames(2)
    local shown = fxHost:GetMaterials()
    check(#shown == 1 and shown[1]:IsKeywordEnabled("IS_UI"), "one UI copy", #shown)
    local plain = pixel(160, 90)
    check(plain.b > plain.r + 0.2, "the model drawn inside the UI", tostring(plain))
    fx:SetGray(true)
    check(shown[1]:IsKeywordEnabled("BRIEF_VARIANTS"), "gray reaches the UI copy")
    frames(1)
    local gray = pixel(160, 90)
    check(math.abs(gray.r - gray.g) < 0.05, "drawn gray inside the UI", tostring(gray))
    fxHost.alpha = 0.5
    frames(1)
    check(shown[1]:GetColor("_Color").a < 0.6, "model alpha through the effects", tostring(shown[1]:GetColor("_Color")))
    fxHost:Dispose()
    frames(1)
    fx = nil
    fxPanel:Dispose()

    -- A region stored rotated copies out upright: 6 x 4 upright, left column blue.
    local atlas = solid(16, 16, Engine.Color(0, 0, 0, 1))
    -- Stored 4 wide and 6 high at (0, 0) y down: texture rows 10..15; upright left column is
    -- the stored bottom row.
    for x = 0, 3 do
        for y = 10, 15 do atlas:SetPixel(x, y, Engine.Color(1, 1, 1, 1)) end
        atlas:SetPixel(x, 10, Engine.Color(0, 0, 1, 1))
    end
    local region = UI.UiTexture(UI.UiTexture(atlas), UI.Rect(0, 0, 4, 6), true)
    local copy = PublicUtil.UiTexture2Texture2d(region)
    check(copy.width == 6 and copy.height == 4, "width and height swapped back", copy.width, copy.height)
    for y = 0, 3 do
        local c = copy:GetPixel(0, y)
        check(c.b > 0.9 and c.r < 0.1, "upright left column blue", y, tostring(c))
        check(copy:GetPixel(5, y).r > 0.9, "rest white", y)
    end
    check(not pcall(PublicUtil.Texture2Texture2d, atlas, UI.Rect(10, 10, 10, 10)), "outside the texture raises")

    -- UVs of a whole image without a grid are its texture's rectangle, corners clockwise.
    local img = UI.Image()
    img.texture = region
    img:SetSize(6, 4)
    local U, uv = PublicUtil.GetImageUVRect(img, UI.Rect(0, 0, 6, 4))
    local T = region.uvRect
    check(math.abs(U.x - T.x) < 1e-5 and math.abs(U.width - T.width) < 1e-5, "U is T")
    check(#uv == 4, "four corners")

    -- A head plate over a character with the scene in a scaled target.
    post.isFBOEnabled = true
    post.customRTRatio = 0.5
    PublicUtil.UpdateScreenRatio()
    local plate = UI.Text()
    plate.text = "英雄"
    root:AddChild(plate)
    local hero = Engine.Node("hero")
    local cam = rig.sceneCamera
    for step = 1, 3 do
        hero.transform.position = cam.transform.position + Engine.Vector3(step - 2, 0, 10)
        PublicUtil.SetUIPosByTransform(hero.transform, plate)
        frames(1)
        local sp = cam:WorldToScreenPoint(hero.transform.position)
        check(math.abs(plate.x - sp.x / 0.5) < 0.6, "plate x follows", step, plate.x, sp.x)
        check(math.abs(plate.y - (H - sp.y / 0.5)) < 0.6, "plate y follows", step, plate.y)
    end
    local order = plate.sortingOrder
    PublicUtil.SetUIPos(plate, hero.transform.position.x + 0.0001, hero.transform.position.y,
                        hero.transform.position.z)
    check(plate.sortingOrder == order, "a plate that hardly moved keeps its order")
    post.isFBOEnabled = false
    plate:Dispose()

    -- The full-screen background: image1's texture with image2's blended over it by alpha.
    local bottom, top = UI.Image(), UI.Image()
    bottom.texture = UI.UiTexture(solid(2, 2, Engine.Color(1, 0, 0, 1)))
    top.texture = UI.UiTexture(solid(2, 2, Engine.Color(0, 1, 0, 0.5)))
    for _, i in ipairs({ bottom, top }) do
        i:SetSize(320, 180)
        root:AddChild(i)
        i.visible = false
    end
    back.visible = false
    local backdrop = Engine.Node("backdrop")
    PublicUtil.SetRendererTextureBackground(rig.sceneCamera, backdrop, bottom, 320, 180, bottom, top)
    frames(2)
    local c = pixel(160, 90)
    check(math.abs(c.r - 0.5) < 0.08 and math.abs(c.g - 0.5) < 0.08 and c.b < 0.05,
          "the second texture blended over the first", tostring(c))
    Engine.Object.Destroy(backdrop)
    back:Dispose()
end)
