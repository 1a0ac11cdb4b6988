-- A panel's mask cuts its children to the mask's drawn shape through the stencil: reversed it
-- keeps what lies outside; masks nest; a model inside is cut too; what follows the panel is not.
-- An opaque disc on a clear square.
local function disc(size)
    local t = Engine.Texture2D(size, size)
    local c = (size - 1) / 2
    for y = 0, size - 1 do
        for x = 0, size - 1 do
            local inside = (x - c) ^ 2 + (y - c) ^ 2 <= c * c
            t:SetPixel(x, y, Engine.Color(1, 1, 1, inside and 1 or 0))
        end
    end
    t:Apply()
    return t
end
local function image(texture, w, h, x, y)
    local i = UI.Image()
    i.texture = UI.UiTexture(texture)
    i:SetSize(w, h)
    i:SetPosition(x or 0, y or 0)
    return i
end
local function is(p, r, g, b) return near(p.r, r, 0.05) and near(p.g, g, 0.05) and near(p.b, b, 0.05) end

scenario(function()
    local root = UI.Stage.instance.root
    local back = image(solid(2, 2, Engine.Color(1, 1, 1, 1)), 320, 180)
    root:AddChild(back)
    -- A disc mask of 100 over a panel of 100 x 100 at (110, 40): centre (160, 90).
    local panel = UI.Panel()
    panel:SetPosition(110, 40)
    panel:SetSize(100, 100)
    root:AddChild(panel)
    local shape = image(disc(64), 100, 100)
    panel:AddChild(shape)
    panel.mask = shape
    panel:AddChild(image(solid(2, 2, Engine.Color(1, 0, 0, 1)), 100, 100))
    frames(2)
    check(is(uiPixel(160, 90), 1, 0, 0), "inside the disc", tostring(uiPixel(160, 90)))
    check(is(uiPixel(113, 43), 1, 1, 1), "the panel's corner lies outside the disc", tostring(uiPixel(113, 43)))
    check(is(uiPixel(60, 90), 1, 1, 1), "the mask itself is not drawn", tostring(uiPixel(60, 90)))

    panel.reversedMask = true
    frames(2)
    check(is(uiPixel(160, 90), 1, 1, 1), "reversed: the disc is kept clear", tostring(uiPixel(160, 90)))
    check(is(uiPixel(113, 43), 1, 0, 0), "reversed: the corner shows", tostring(uiPixel(113, 43)))
    panel.reversedMask = false

    -- A nested mask of the panel's right half: green only inside both.
    local inner = UI.Panel()
    inner:SetSize(100, 100)
    panel:AddChild(inner)
    local half = image(solid(2, 2, Engine.Color(1, 1, 1, 1)), 50, 100, 50, 0)
    inner:AddChild(half)
    inner.mask = half
    inner:AddChild(image(solid(2, 2, Engine.Color(0, 1, 0, 1)), 100, 100))
    frames(2)
    check(is(uiPixel(140, 90), 1, 0, 0), "left half: the outer mask's child", tostring(uiPixel(140, 90)))
    check(is(uiPixel(180, 90), 0, 1, 0), "right half inside the disc: the inner child", tostring(uiPixel(180, 90)))
    check(is(uiPixel(207, 43), 1, 1, 1), "right corner: outside the disc", tostring(uiPixel(207, 43)))

    -- What follows the panel is drawn everywhere.
    local veil = image(solid(2, 2, Engine.Color(0, 0, 1, 0.5)), 320, 180)
    root:AddChild(veil)
    frames(2)
    check(is(uiPixel(113, 43), 0.5, 0.5, 1), "after the panel: not cut", tostring(uiPixel(113, 43)))
    check(is(uiPixel(180, 90), 0, 0.5, 0.5), "after the panel: over the inner child", tostring(uiPixel(180, 90)))
    veil:Dispose()
    inner:Dispose()

    -- A model inside the masked panel is cut by the disc.
    local host = UiModelHost()
    host:SetPosition(50, 50)
    panel:AddChild(host)
    local model = quad(Engine.Color(0, 0, 1, 1), 0, 0, 0, 1, "QV/ModelBase")
    model:GetComponent(Engine.MeshRenderer).sharedMaterial:SetFloat("_Cull", 0)
    model.transform.localScale = Engine.Vector3(100, 100, 1)
    host:SetWrapTarget(model, true)
    frames(2)
    local m = uiPixel(160, 90)
    check(m.b > m.r + 0.2, "the model inside the disc", tostring(m))
    check(not (uiPixel(113, 43).b > uiPixel(113, 43).r + 0.2), "the model cut by the disc", tostring(uiPixel(113, 43)))
    host:Dispose()
    panel:Dispose()
    back:Dispose()
end)
