-- The demo's UI: an update screen whose bar follows a real download from the host that
-- scripts/demo serves (QV_DEMO_HOST, QV_DEMO_SIZE, QV_DEMO_MD5), head plates over the hero and
-- the NPC, and a character panel with the hero's model inside it.
local Ui = {}

local function solid(color)
    local t = Engine.Texture2D(2, 2)
    for y = 0, 1 do for x = 0, 1 do t:SetPixel(x, y, color) end end
    return UI.UiTexture(t)
end

local function text(parent, s, size, x, y)
    local t = UI.Text()
    t.fontSize = size
    t.text = s
    t:SetPosition(x, y)
    parent:AddChild(t)
    return t
end

-- The update screen; done() runs once the download has ended (or at once without a host).
function Ui.Update(runner, done)
    local host, size = os.getenv("QV_DEMO_HOST"), tonumber(os.getenv("QV_DEMO_SIZE") or "")
    if not host or not size then
        Demo.log("update: no host, nothing to download")
        return done()
    end
    local root = UI.Stage.instance.root
    local screen = UiToolkitUtil.CreateLayerObject(100, "UpdateScreen")
    local back = UI.Image()
    back.texture = solid(Engine.Color(0.08, 0.1, 0.14, 0.92))
    back:SetSize(root.width, root.height)
    screen:AddChild(back)
    local label = text(screen, "正在更新资源…", 24, 40, root.height / 2 - 50)
    local frame = UI.Image()
    frame.texture = solid(Engine.Color(0.25, 0.25, 0.3, 1))
    frame:SetPosition(40, root.height / 2)
    frame:SetSize(root.width - 80, 18)
    screen:AddChild(frame)
    local bar = UI.Image()
    bar.texture = solid(Engine.Color(0.3, 0.75, 0.4, 1))
    bar:SetPosition(40, root.height / 2)
    bar:SetSize(0, 18)
    screen:AddChild(bar)
    DownloadHelper.SetFileSaveRoot(Engine.Application.persistentDataPath .. "/demo_update/")
    DownloadHelper.AddDownloadHost(host)
    -- A loopback host is fast: held to 2 MiB a second, the bar can be seen filling.
    DownloadManager.instance.totalDownloadSpeedLimit = 2 * 1024 * 1024
    local finished = false
    -- The digest the file must have: a host or a proxy may cut a body short and announce the
    -- short length, and only the digest tells such a body from the whole file.
    local md5 = os.getenv("QV_DEMO_MD5") or ""
    local task = DownloadHelper.DownloadFileFromLua("demo_update.bin", "demo_update.bin", md5, size, 30,
                                                    true, function(result)
        finished = true
        local err = result.error
        if err and err ~= "" then return Demo.log("update: failed: %s", tostring(err)) end
        Demo.log("update: done, %d bytes", result.size)
    end)
    runner:StartRoutine(Engine.ScriptRoutine(function()
        while not finished do
            local got = 0
            local f = task and io.open(task.TmpDownloadPath, "rb")
            if f then
                got = f:seek("end")
                f:close()
            end
            bar.width = (frame.width) * math.min(1, got / size)
            label.text = string.format("正在更新资源… %d%%", math.floor(100 * got / size))
            coroutine.yield(nil)
        end
        DownloadManager.instance.totalDownloadSpeedLimit = 0
        bar.width = frame.width
        label.text = "更新完成"
        coroutine.yield(0.3)
        screen:Dispose()
        done()
    end))
end

-- Plates that follow their characters every frame; returns the function that removes them.
function Ui.HeadPlates(runner, targets)
    PublicUtil.UpdateScreenRatio()
    local plates = {}
    for i, t in ipairs(targets) do
        local plate = text(UI.Stage.instance.root, t.name, 18, 0, 0)
        plate.color = Engine.Color(1, 0.95, 0.6, 1)
        plates[i] = plate
    end
    runner:StartRoutine(Engine.ScriptRoutine(function()
        while true do
            for i, t in ipairs(targets) do
                if Engine.Object.IsValid(t.node) then
                    local p = t.node.transform.position
                    PublicUtil.SetUIPos(plates[i], p.x, p.y + 0.8, p.z)
                end
            end
            coroutine.yield(nil)
        end
    end))
    return function()
        for _, plate in ipairs(plates) do plate:Dispose() end
    end
end

-- A clipped panel at the top right with a copy of the model turning inside it.
function Ui.CharacterPanel(runner, model)
    local root = UI.Stage.instance.root
    local panel = UI.Panel()
    panel:SetSize(180, 200)
    panel:SetPosition(root.width - 200, 20)
    panel.clipping = true
    root:AddChild(panel)
    local back = UI.Image()
    back.texture = solid(Engine.Color(0.15, 0.18, 0.25, 0.85))
    back:SetSize(180, 200)
    panel:AddChild(back)
    text(panel, "角色", 22, 12, 8)
    local host = UiModelHost()
    host:SetPosition(90, 130)
    panel:AddChild(host)
    local copy = Engine.Node.Instantiate(model)
    copy.transform.localScale = Engine.Vector3(90, 90, 90)
    copy.transform.localPosition = Engine.Vector3(0, 0, 0)
    copy:GetComponent(Engine.MeshFilter).sharedMesh = model:GetComponent(Engine.MeshFilter).sharedMesh
    copy:GetComponent(Engine.MeshRenderer).sharedMaterial = model:GetComponent(Engine.MeshRenderer).sharedMaterial
    -- The copy lives on the UI layer: the scene's shadow cameras would see it otherwise.
    copy.layer = Engine.Layers.NameToLayer("UI")
    host:SetWrapTarget(copy, true)
    host:SetShadowInfo(true, 0.7, 0.7, 0.5)
    runner:StartRoutine(Engine.ScriptRoutine(function()
        while Engine.Object.IsValid(copy) do
            copy.transform:Rotate(Engine.Vector3(0, 60 * Engine.Time.deltaTime, 0))
            coroutine.yield(nil)
        end
    end))
    return panel
end

return Ui
