-- Tap to walk on the map's navigation: a hero that walks the straight path to a tapped ground
-- point, and an NPC on a route. Positions are relative to the middle of the walking ground.
local Walk = {}
local V = Engine.Vector3

local function block(name, mesh, color, pos, scale)
    local n = Engine.Node(name)
    local mat = Engine.Material(Engine.Shader.Find("QV/Lit"))
    mat.color = color
    n.transform.position = pos
    n.transform.localScale = scale
    n:AddComponent(Engine.MeshFilter).sharedMesh = mesh
    n:AddComponent(Engine.MeshRenderer).sharedMaterial = mat
    return n
end

function Walk.Build(cubeMesh, runner, origin)
    local maps = MapManager.instance
    local hero = block("Hero", cubeMesh, Engine.Color(0.95, 0.8, 0.2, 1), origin + V(-3, 0.25, -3),
                       V(0.5, 0.5, 0.5))
    hero.layer = Engine.Layers.NameToLayer("Hero")

    -- Taps: the ground point starts a walk along the straight path.
    local input = ApplicationUtil.GetSceneInputManager()
    input:SetHeroTransform(hero.transform)
    input:SetTouchNodeCallback(function(nodes, n) Demo.log("tap picked %d objects", n) end)
    local walking
    input:SetTouchNothingCallback(function(p)
        local from = V(hero.transform.position.x, 0, hero.transform.position.z)
        local path = maps:FindStraightPath(from, p, 0xFFFF)
        Demo.log("tap at (%.1f, %.1f): %d points", p.x, p.z, path.length)
        local corners = path.corners
        if walking then runner:StopRoutine(walking) end
        walking = runner:StartRoutine(Engine.ScriptRoutine(function()
            for i = 2, path.length do
                local to = V(corners[i * 3 - 2], 0.25, corners[i * 3])
                while V.Distance(hero.transform.position, to) > 0.05 do
                    local step = 3 * Engine.Time.deltaTime
                    local at = hero.transform.position
                    local t = math.min(1, step / V.Distance(at, to))
                    hero.transform.position = V.Lerp(at, to, t)
                    coroutine.yield(nil)
                end
                Demo.log("hero at corner %d (%.1f, %.1f)", i, to.x, to.z)
            end
        end))
    end)

    -- An NPC walking a loop of three points, standing at each.
    local function clip(name)
        local k = Engine.AnimationClip()
        k.name = name
        -- Running squashes the NPC a little.
        local y = name == "run" and 0.6 or 0.8
        k:SetCurve("", "Transform", "localScale.x", Engine.AnimationCurve.Constant(0, 1, 0.4))
        k:SetCurve("", "Transform", "localScale.y", Engine.AnimationCurve.Constant(0, 1, y))
        k:SetCurve("", "Transform", "localScale.z", Engine.AnimationCurve.Constant(0, 1, 0.4))
        k.wrapMode = Engine.WrapMode.Loop
        return k
    end
    local ctrl = Engine.AnimatorController()
    ctrl:AddState("stand", clip("stand"))
    ctrl:AddState("run", clip("run"))
    local template = block("NpcTemplate", cubeMesh, Engine.Color(0.3, 0.6, 0.95, 1), V(0, 0, 0), V(0.4, 0.8, 0.4))
    template:AddComponent(Engine.Animator).runtimeAnimatorController = ctrl
    template:SetActive(false)
    local route = Engine.Node("NpcRoute")
    route:SetActive(false)
    local ai = route:AddComponent(WanderingNpcAI)
    ai.targetObjTemplate = template
    local points = {}
    for i, p in ipairs({ V(2.5, 0.4, -3), V(2.5, 0.4, 2.5), V(-2.5, 0.4, 2.5) }) do
        local pt = NpcPathPoint()
        pt.position = origin + p
        pt.actionType = ENpcActionType.PlayAnim
        pt.animName = "stand"
        pt.animLen = 0.3
        pt.waitSeconds = 0.3
        points[i] = pt
    end
    ai.pointList = points
    route:SetActive(true)
    local npc = route.transform:GetChild(0).node
    -- Copies do not keep a mesh filter's mesh or a renderer's material yet: hand them over.
    npc:GetComponent(Engine.MeshFilter).sharedMesh = cubeMesh
    npc:GetComponent(Engine.MeshRenderer).sharedMaterial = template:GetComponent(Engine.MeshRenderer).sharedMaterial
    npc:SetActive(true)
    return hero
end

-- A tap on the screen point of a ground position, as a finger would give it.
function Walk.TapAt(camera, ground)
    local s = camera:WorldToScreenPoint(ground)
    local p = Engine.Vector2(s.x, s.y)
    Engine.Input.InjectTouch(0, Engine.TouchPhase.Began, p)
    return function() Engine.Input.InjectTouch(0, Engine.TouchPhase.Ended, p) end
end

return Walk
