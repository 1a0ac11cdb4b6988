-- Painting stamps along a stroke into the painter's target and clearing it; erasing a model's
-- texture along a stroke, its progress, and the guards on odd brushes and points.
scenario(function()
    local painter = Engine.Node("painter"):AddComponent(BrushPaint)
    painter:LerpPaint(5, 5)  -- before any size: nothing, and no error
    painter:SetPaintSize(64, 64)
    painter:ClearTexture(0, 0, 0, 0)
    painter:SetBrushSize(3, true)
    painter:SetColor(1, 0, 0, 1, true)
    painter:LerpPaint(10, 10)
    painter:LerpPaint(40, 10)
    painter:LerpPaint(0 / 0, 10)
    local t = painter.renderTex
    check(t.name == "BrushPainter" and t.width == 64, "the painter's target")
    for _, x in ipairs({ 10, 19, 31, 40 }) do
        local p = pixel(x, 10, t)
        check(p.r > 0.8 and p.a > 0.5, "a stamp along the stroke at", x, tostring(p))
    end
    check(pixel(25, 40, t).a < 0.1, "away from the stroke")
    painter:ReleaseTouch()
    painter:ClearTexture(0, 0, 1, 1)
    local cleared = pixel(20, 10, t)
    check(cleared.b > 0.9 and cleared.r < 0.1, "cleared to the colour", tostring(cleared))

    -- The eraser works on a copy of the model's texture.
    local source = Engine.Texture2D(32, 32)
    for y = 0, 31 do
        for x = 0, 31 do source:SetPixel(x, y, Engine.Color(1, 1, 1, 1)) end
    end
    source:Apply()
    local model, mat = quad(Engine.Color(1, 1, 1, 1), 0, 0, 5, 1, "QV/Unlit/Texture")
    mat.mainTexture = source
    local eraser = model:AddComponent(Eraser)
    eraser:SetTarget(model.transform)
    local copy = eraser.targetTexture
    check(copy ~= nil and copy ~= source, "a copy to erase")
    eraser:SmothErase(10, 10)  -- before a paint size: nothing
    eraser:SetPaintSize(64, 64)
    eraser:SetBrushSize(3, 3)
    eraser:SmothErase(20, 20)
    check(eraser:GetProgress() == 0, "the first point of a stroke erases nothing")
    eraser:SmothErase(40, 20)
    local progress = eraser:GetProgress()
    check(progress > 0.05 and progress < 0.5, "the stroke erased", progress)
    check(copy:GetPixel(15, 10).a == 0 and copy:GetPixel(15, 25).a == 1, "erased texels")
    check(source:GetPixel(15, 10).a == 1, "the source is untouched")
    eraser:SmothErase(1 / 0, 5)
    check(eraser:GetProgress() == progress, "a point that is not finite is ignored")

    -- A brush of no size erases one stamp; a huge one is clipped to the texture.
    eraser:ReleaseTouch()
    eraser:SetBrushSize(0, 1)
    eraser:SmothErase(2, 60)
    eraser:SmothErase(60, 60)
    check(copy:GetPixel(30, 30).a == 0 and copy:GetPixel(15, 30).a == 1, "one stamp at the point")
    -- A stroke between far points only walks the stamps near the texture.
    eraser:ReleaseTouch()
    eraser:SetBrushSize(1, 1)
    eraser:SmothErase(-1e6, 10)
    eraser:SmothErase(1e6, 10)
    check(copy:GetPixel(3, 5).a == 0 and copy:GetPixel(28, 5).a == 0, "the row across is erased")
    painter:ReleaseTouch()
    painter:LerpPaint(-1e6, 30)
    painter:LerpPaint(1e6, 30)
    check(pixel(32, 30, t).r > 0.8, "the long stroke is painted where it crosses")
    eraser:SetBrushSize(1e9, 1)
    eraser:SmothErase(10, 10)
    check(eraser:GetProgress() == 1, "everything erased", eraser:GetProgress())
    eraser:ReleaseTarget()
    check(eraser:GetProgress() == 0, "no buffer after release")
end)
