-- A crowd of the demo's creature (Models/make_creature.py), GPU-skinned: its baked animation
-- and mesh come from the bundle "gpumodels/creature", its bone texture through the loader the
-- resource loader registered. Most of them stand, a row runs, and one attacks now and then,
-- falling back to standing with a cross-fade; its attack's frame event is logged.
local Crowd = {}
local BUNDLE = "gpumodels/creature"

local function load(asset, kind, done)
    ResourceLoader.LoadAssetAsync(BUNDLE, asset, function(o)
        if not o then return Demo.log("crowd: %s did not load", asset) end
        done(o)
    end, nil, nil, kind, false)
end

local function spawn(anim, mesh, material, x, z, clip)
    local node = Engine.Node("creature")
    node.transform.position = Engine.Vector3(x, 0, z)
    node.transform.eulerAngles = Engine.Vector3(0, 180, 0)
    local mono = node:AddComponent(GPUSkinningPlayerMono)
    mono.anim, mono.mesh, mono.mtrl = anim, mesh, material
    mono:SetAnimTexturePath(BUNDLE, "creature_texture.bytes")
    mono:SetStandName(clip)
    mono:InitPlayer()
    return mono
end

-- The crowd stands in rows around center, facing the camera's side (-z).
function Crowd.Show(runner, center)
    load("creature_gpuskinning", GPUSkinningAnimation, function(anim)
        load("creature.gltf/CreatureMesh", Engine.Mesh, function(mesh)
            local material = Engine.Material(Engine.Shader.Find("QV/ModelGPUSkinning"))
            for row = 0, 3 do
                for col = 0, 5 do
                    spawn(anim, mesh, material, center.x - 2 + col * 0.8, center.z - 1.8 + row * 1.2,
                          row == 1 and "run" or "stand")
                end
            end
            local leader = spawn(anim, mesh, material, center.x, center.z - 3, "stand").player
            leader.onAnimEvent:Add(function(_, id) Demo.log("crowd: the leader strikes (event %d)", id) end)
            runner:StartRoutine(Engine.ScriptRoutine(function()
                while true do
                    coroutine.yield(0.5)
                    leader:CrossFade("attack", 0.15)
                    leader:SetDefaultAction("stand", true)
                end
            end))
            Demo.log("crowd: %d creatures of %d bones", 25, #anim.bones)
        end)
    end)
end

return Crowd
