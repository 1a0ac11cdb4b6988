-- The update screen: the game's first scene brings in what the download host (QV_DEMO_HOST)
-- offers behind a progress bar; when that changed any script, the game restarts in place into
-- the new scripts once the scene is done.
local Stage = require("demo.Stage")
local Ui = require("demo.Ui")
local Updater = require("demo.Updater")
local V = Engine.Vector3

return {
    name = "update",
    seconds = 1,
    Build = function(scene)
        Stage.Daylight()
        Stage.Frame(V(0, 6, -9), V(0, 0, 0))
        local host = os.getenv("QV_DEMO_HOST")
        if not host then return Demo.log("update: no download host") end
        scene.busy = true
        local screen = Ui.UpdateScreen()
        -- A loopback host is fast: held to 16 KiB a second, the bar can be seen filling.
        DownloadManager.instance.totalDownloadSpeedLimit = 16 * 1024
        scene.runner:StartRoutine(Engine.ScriptRoutine(function()
            local count, err = Updater.Run(host, screen.Show)
            DownloadManager.instance.totalDownloadSpeedLimit = 0
            if not count then
                Demo.log("update: failed: %s", err)
                screen.Show(0, "更新失败")
            elseif count == 0 then
                Demo.log("update: up to date")
                screen.Show(1, "已是最新版本")
            else
                Demo.log("update: %d file(s) downloaded", count)
                screen.Show(1, "更新完成")
                scene.restart = true
            end
            coroutine.yield(0.3)
            screen.Close()
            scene.busy = false
        end))
    end,
}
