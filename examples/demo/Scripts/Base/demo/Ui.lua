-- The demo's UI: an update screen with a progress bar, the version in a corner, head plates
-- over the hero and the NPC, and a character panel with the hero's model inside it.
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

-- The update screen: a label over a bar. screen.Show(fraction, text) moves the bar,
-- screen.Close() takes the screen away.
function Ui.UpdateScreen()
    local root = UI.Stage.instance.root
    local screen = UiToolkitUtil.CreateLayerObject(100, "UpdateScreen")
    local back = UI.Image()
    back.texture = solid(Engine.Color(0.08, 0.1, 0.14, 0.92))
    back:SetSize(root.width, root.height)
    screen:AddChild(back)
    local label = text(screen, "正在检查更新…", 24, 40, root.height / 2 - 50)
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
    return {
        Show = function(fraction, s)
            bar.width = frame.width * math.max(0, math.min(1, fraction))
            label.text = s or string.format("正在更新资源… %d%%", math.floor(100 * fraction))
        end,
        Close = function() screen:Dispose() end,
    }
end

-- The version of the game in the bottom left corner, as the framework reports it.
function Ui.Version()
    local root = UI.Stage.instance.root
    local version = ApplicationUtil.GetBuildVersion()
    local label = text(root, "版本 " .. version, 14, 8, root.height - 22)
    label.color = Engine.Color(1, 1, 1, 0.8)
    Demo.log("version %s", version)
    return label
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

-- A figure of two boxes standing on its origin, in the colour, drawn with the model shader.
local function Figure(color)
    local figure = Engine.Node("PanelFigure")
    local mat = Engine.Material(Engine.Shader.Find("QV/ModelBase"))
    mat.color = color
    for _, part in ipairs({ { 0.55, 0.6, 1.1 }, { 1.375, 0.45, 0.45 } }) do
        local box = Engine.Node("part")
        box.transform:SetParent(figure.transform, false)
        box.transform.localPosition = Engine.Vector3(0, part[1], 0)
        box.transform.localScale = Engine.Vector3(part[2], part[3], part[2] * 0.7)
        box:AddComponent(Engine.MeshFilter).sharedMesh = require("demo.Stage").cube
        box:AddComponent(Engine.MeshRenderer).sharedMaterial = mat
    end
    return figure
end

-- A clipped panel at the top right with a figure of the hero turning inside it, leaning
-- towards the viewer, with its ground shadow and its own shadow.
function Ui.CharacterPanel(runner, color)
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
    host:SetPosition(90, 165)
    panel:AddChild(host)
    local figure = Figure(color)
    figure.transform.localScale = Engine.Vector3(70, 70, 70)
    figure.transform.localEulerAngles = Engine.Vector3(-20, 30, 0)
    UiModelHost.PrepareModelNode(figure)
    host:SetWrapTarget(figure, true)
    host:SetShadowInfo(true, 1.3, 1.3, 0.55)
    UiModelHostShadow.enabled = true
    host:SetSelfShadowInfo(true, 0.5, 50, 30)
    runner:StartRoutine(Engine.ScriptRoutine(function()
        while Engine.Object.IsValid(figure) do
            figure.transform:Rotate(Engine.Vector3(0, 60 * Engine.Time.deltaTime, 0))
            coroutine.yield(nil)
        end
    end))
    return panel
end

return Ui
