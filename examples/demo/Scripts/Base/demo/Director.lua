-- Plays the game's scenes one after another. A scene is a table:
--   name     the engine scene it is loaded as; loading the next one destroys its objects
--   seconds  how long it plays (game time)
--   Build(scene)  makes its objects; scene.runner runs its routines and dies with it
--   Play(scene)   optional: the scene's script, run as a routine while it plays
--   Leave(scene)  optional: undoes what outlives its objects (listeners, global settings, UI)
--   busy     while true after its seconds, the scene goes on (a download that has not ended)
--   restart  set true while it plays: once it is done the game restarts in place, and the
--            scripts run again from the start (Director.Resume tells them where the tour stopped)
-- Headless, the director saves a picture of each scene's last frame into the data
-- directory's "shots" folder and quits after the last scene; with QV_DEMO_ROUNDS=N it plays the
-- tour N times, each round after the first through an in-place restart. Each run of the scripts
-- logs the live heap and GL objects, so a long run can show that restarts leave nothing behind.
local Director = {}

local function shotsFolder()
    local folder = Engine.Application.persistentDataPath .. "/shots"
    XFolderTools.CreateDirectory(folder)
    return folder
end

-- A scene's own runner: a root of its engine scene, so it stops when the scene unloads.
local function enter(scene)
    Engine.SceneManager.AddScene(scene.name, function()
        scene.runner = Engine.Node(scene.name):AddComponent(RoutineRunner)
        scene:Build()
    end)
    Engine.SceneManager.LoadScene(scene.name, Engine.LoadSceneMode.Single)
    if scene.Play then scene.runner:StartRoutine(Engine.ScriptRoutine(function() scene:Play() end)) end
end

-- The marks a restart leaves for the scripts that run after it: the scene to go on from (deleted
-- as it is read) and the round. A fresh start ignores marks that a killed run left behind.
local RESUME, ROUND = "demo.resumeAt", "demo.round"

local function restarted()
    return GameManager.instance.hasReStart
end

-- The scene after the one that restarted the game, or 1.
function Director.Resume()
    local at = Engine.Preferences.GetInt(RESUME, 1)
    Engine.Preferences.DeleteKey(RESUME)
    return restarted() and at or 1
end

local function restart(keeper, at, round)
    Demo.log("restarting in place")
    Engine.Preferences.SetInt(RESUME, at)
    Engine.Preferences.SetInt(ROUND, round)
    Engine.Object.Destroy(keeper)
    GameManager.instance:RestartGame()
end

local function play(scenes, folder, first, keeper, round)
    for i = first, #scenes do
        local scene = scenes[i]
        Demo.log("scene %s begins", scene.name)
        enter(scene)
        -- The far shadow level is drawn once per map: draw it again once the scene's objects,
        -- some of them loaded asynchronously, stand.
        coroutine.yield(0.5)
        ShadowManager.instance:SetDirty()
        coroutine.yield(scene.seconds - 0.5)
        if folder then
            local file = string.format("%s/%02d-%s.png", folder, i, scene.name)
            Engine.Graphics.CaptureScreenshot(file)
            coroutine.yield(nil) -- the picture is taken at the end of the next frame
            Demo.log("scene %s picture %s", scene.name, file)
        end
        while scene.busy do coroutine.yield(nil) end
        if scene.Leave then scene:Leave() end
        Demo.log("scene %s done", scene.name)
        if scene.restart then
            restart(keeper, i + 1, round)
            return false
        end
    end
    return true
end

-- Plays the scenes from the first one (default 1), then calls done; headless, it then quits.
function Director.Run(scenes, first, done)
    local keeper = Engine.Node("Director")
    Engine.SceneManager.DontDestroyOnLoad(keeper)
    local runner = keeper:AddComponent(RoutineRunner)
    local folder = Engine.Application.isHeadless and shotsFolder() or nil
    local round = restarted() and Engine.Preferences.GetInt(ROUND, 1) or 1
    local rounds = math.max(1, math.floor(tonumber(os.getenv("QV_DEMO_ROUNDS") or "") or 1))
    runner:StartRoutine(Engine.ScriptRoutine(function()
        first = first or 1
        -- Once the old scripts' objects are gone (destruction waits for the end of a frame).
        coroutine.yield(nil)
        coroutine.yield(nil)
        Demo.log("round %d from scene %d: live heap %d bytes, %d GL objects", round, first,
                 Engine.Application.liveHeapBytes, Engine.Graphics.liveObjects)
        -- With a window the tour starts again; headless it plays its rounds.
        repeat
            if not play(scenes, folder, first, keeper, round) then return end
            Demo.log("all %d scenes done", #scenes)
            first = 1
            if folder and round < rounds then return restart(keeper, 1, round + 1) end
        until folder
        if done then done() end
        if folder then Engine.Application.Quit() end
    end))
end

return Director
