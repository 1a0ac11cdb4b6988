-- Twenty in-place restarts of a client that renders off-screen with bloom, samples and the
-- depth pre-pass (and that cleans up its own scene) leave the count of live GL objects where it was after the first.
local run = Engine.Preferences.GetInt("render_runs", 0) + 1
Engine.Preferences.SetInt("render_runs", run)
scenario(function()
    board()
    offscreen({ isBloomEnabled = true, isDepthTextureEnabled = true, msaa = 4 })
    frames(40)
    local live = Engine.Graphics.liveObjects
    if run == 2 then Engine.Preferences.SetInt("render_live", live) end
    if run < 22 then
        cleanup()
        GameManager.instance:RestartGame()
        frames(10000)
    end
    check(live == Engine.Preferences.GetInt("render_live", -1), "live GL objects", live,
          Engine.Preferences.GetInt("render_live", -1))
    check(post.renderPostProcess ~= nil and rig.sceneCamera.targetTexture ~= nil, "renders again")
end)
