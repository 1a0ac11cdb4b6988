-- The UI draws through the rig's UI camera: images upright from rotated atlas regions, nine-slice
-- corners kept, panels clipping their children, text in Chinese, one batch for many images of
-- one texture, and a click from a touch.
local H = 180

local function near(c, r, g, b, what)
    check(math.abs(c.r - r) < 0.1 and math.abs(c.g - g) < 0.1 and math.abs(c.b - b) < 0.1,
          what, tostring(c))
end

scenario(function()
    local root = UI.Stage.instance.root
    local red, green, blue = Engine.Color(1, 0, 0, 1), Engine.Color(0, 1, 0, 1), Engine.Color(0, 0, 1, 1)

    -- An upright region of 20 x 10, blue top left, red bottom left, green right, stored a
    -- quarter turn round in a 32 x 32 atlas at (0, 0, 10, 20) (y down).
    local atlas = solid(32, 32, Engine.Color(0, 0, 0, 1))
    for x = 0, 9 do
        for y = 12, 31 do
            local c = green
            if y <= 21 then c = (x <= 4) and blue or red end
            atlas:SetPixel(x, y, c)
        end
    end
    local page = UI.UiTexture(atlas)
    local region = UI.UiTexture(page, UI.Rect(0, 0, 10, 20), true)
    check(region.width == 20 and region.height == 10, "rotated region sizes", region.width, region.height)
    local img = UI.Image()
    img.texture = region
    img:SetSize(80, 40)
    img:SetPosition(10, 10)
    root:AddChild(img)
    frames(2)
    near(uiPixel(20, 15), 0, 0, 1, "rotated region: top left blue")
    near(uiPixel(20, 45), 1, 0, 0, "rotated region: bottom left red")
    near(uiPixel(80, 30), 0, 1, 0, "rotated region: right green")
    img:Dispose()

    -- Nine-slice: a 3 x 3 texture with red corners, green edges and a blue centre, grid (1, 1,
    -- 1, 1), stretched to 90 x 60 with corners of one pixel... scaled by drawing at 30x.
    local nine = solid(6, 6, green)
    for _, p in ipairs({ { 0, 0 }, { 4, 0 }, { 0, 4 }, { 4, 4 } }) do
        for dx = 0, 1 do
            for dy = 0, 1 do nine:SetPixel(p[1] + dx, p[2] + dy, red) end
        end
    end
    for x = 2, 3 do
        for y = 2, 3 do nine:SetPixel(x, y, blue) end
    end
    local sliced = UI.Image()
    sliced.texture = UI.UiTexture(nine)
    sliced.scale9Grid = UI.Rect(2, 2, 2, 2)
    sliced:SetSize(120, 60)
    sliced:SetPosition(100, 100)
    root:AddChild(sliced)
    frames(2)
    near(uiPixel(100, 100), 1, 0, 0, "nine-slice top left corner keeps its size")
    near(uiPixel(103, 100), 0, 1, 0, "nine-slice top edge stretches")
    near(uiPixel(160, 130), 0, 0, 1, "nine-slice centre stretches")
    near(uiPixel(219, 159), 1, 0, 0, "nine-slice bottom right corner")
    near(uiPixel(218, 130), 0, 1, 0, "nine-slice right edge")
    sliced:Dispose()

    -- A clipping panel cuts its child; images of one texture share one batch.
    local panel = UI.Panel()
    panel:SetPosition(50, 50)
    panel:SetSize(60, 40)
    panel.clipping = true
    root:AddChild(panel)
    local white = UI.UiTexture(solid(2, 2, red))
    for i = 0, 9 do
        local e = UI.Image()
        e.texture = white
        e:SetSize(40, 40)
        e:SetPosition(-20 + i * 5, 10)
        panel:AddChild(e)
    end
    frames(2)
    check(UI.Stage.instance.batchCount == 1, "ten images of one texture: one batch",
          UI.Stage.instance.batchCount)
    near(uiPixel(55, 70), 1, 0, 0, "inside the clip")
    near(uiPixel(45, 70), 0, 0, 0, "left of the clip")
    near(uiPixel(115, 70), 0, 0, 0, "right of the clip")
    panel:Dispose()

    -- A texture that only the UI still holds goes with its image: showing new textures one
    -- after another leaves as many GL objects as showing one did.
    local function showOnce()
        local e = UI.Image()
        e.texture = UI.UiTexture(solid(2, 2, green))
        e:SetSize(20, 20)
        root:AddChild(e)
        frames(2)
        e:Dispose()
        e = nil
        collectgarbage()
        frames(2)
    end
    showOnce()
    local live = Engine.Graphics.liveObjects
    for _ = 1, 3 do showOnce() end
    check(Engine.Graphics.liveObjects == live, "textures the UI let go of are freed", live,
          Engine.Graphics.liveObjects)

    -- Text in Chinese.
    local text = UI.Text()
    text.fontSize = 32
    text.text = "启动出错啦"
    text:SetPosition(20, 20)
    root:AddChild(text)
    check(text.width > 100 and text.height > 20, "text takes its size", text.width, text.height)
    frames(2)
    local lit = 0
    for x = 20, 20 + math.floor(text.width), 2 do
        for y = 22, 50, 2 do
            if uiPixel(x, y).r > 0.5 then lit = lit + 1 end
        end
    end
    check(lit > 20, "glyphs drawn", lit)
    text:Dispose()

    -- A click: a touch that begins and ends on the button.
    local button = UI.Button()
    button:SetSize(100, 40)
    button:SetPosition(100, 60)
    button.title = "快速修复"
    root:AddChild(button)
    local clicks, began = 0, 0
    button.onClick:Add(function(e) clicks = clicks + 1 end)
    UI.Stage.instance.onTouchBeginCapture:Add(function(e) began = began + 1 end)
    frames(1)
    Engine.Input.InjectTouch(0, 0, Engine.Vector2(150, H - 80))
    frames(1)
    check(UI.Stage.instance.isTouchOnUI, "a touch on the button is on the UI")
    Engine.Input.InjectTouch(0, 3, Engine.Vector2(150, H - 80))
    frames(2)
    check(clicks == 1 and began == 1, "one click", clicks, began)
    check(not UI.Stage.instance.isTouchOnUI, "released")
    button:Dispose()

    -- An invisible swipe area: a press on it and a release far to the right, outside it, is a
    -- swipe right; a short move is none.
    local swipe = FingerGesture()
    swipe:SetSize(100, 100)
    swipe:SetPosition(20, 40)
    root:AddChild(swipe)
    local seen = {}
    swipe:SetMoveRightCallBack(function() seen[#seen + 1] = "right" end)
    swipe:SetMoveUpCallBack(function() seen[#seen + 1] = "up" end)
    Engine.Input.InjectTouch(0, 0, Engine.Vector2(40, H - 60))
    frames(1)
    Engine.Input.InjectTouch(0, 1, Engine.Vector2(300, H - 70))
    frames(1)
    Engine.Input.InjectTouch(0, 3, Engine.Vector2(300, H - 70))
    frames(2)
    check(#seen == 1 and seen[1] == "right", "one swipe right", table.concat(seen, ","))
    Engine.Input.InjectTouch(0, 0, Engine.Vector2(40, H - 60))
    frames(1)
    Engine.Input.InjectTouch(0, 3, Engine.Vector2(42, H - 60))
    frames(2)
    check(#seen == 1, "a short move is no swipe")
    swipe:Dispose()
end)
