-- The UI depth mask keeps the scene out of the rectangles Lua reports; the far clip drops what
-- lies beyond its nearest depth.
scenario(function()
    quad(Engine.Color(1, 0, 0, 1), 0, 0, 5, 6)
    local mask = rig.sceneCamera.node:AddComponent(SceneRenderMask)
    SceneRenderMask.BeginBlock()
    SceneRenderMask.EndBlock()
    frames(1)
    check(pixel(100, 90).r > 0.9, "an empty block masks nothing")
    SceneRenderMask.BeginBlock()
    SceneRenderMask.AddBlock(0, 0, 0.5, 1)
    SceneRenderMask.EndBlock()
    frames(1)
    check(pixel(120, 90).r < 0.1 and pixel(200, 90).r > 0.9, "the left half is masked")
    local v = mask.mesh.vertices
    check(#v == 4 and v[1].x == -1 and v[2].x == 0 and v[1].y == 1 and v[3].y == -1, "clip space")
    check(math.abs(math.abs(v[1].z) - 0.9999) < 1e-6, "just inside the near plane")
    Engine.Object.Destroy(mask)
    frames(1)
    check(SceneRenderMask.s_instance == nil, "the slot is cleared")

    local m = FarClipByDepth.fullscreenTriangle3Layer
    check(m.name == "3 Layer Fullscreen Triangle" and #m.vertices == 9 and m.vertices[4].z == 1,
          "the three-layer mesh")
    quad(Engine.Color(0, 1, 0, 1), 0, 0, 20, 40)
    local clip = Engine.Node("farclip"):AddComponent(FarClipByDepth)
    clip:SetDepth(10, 0, 0)
    frames(1)
    check(pixel(160, 90).r > 0.9, "the near square stays")
    local p = pixel(20, 20)
    check(p.g < 0.1, "the far square is clipped", tostring(p))
    clip.enabled = false
    frames(1)
    check(pixel(20, 20).g > 0.9, "disabled: nothing clipped")
end)
