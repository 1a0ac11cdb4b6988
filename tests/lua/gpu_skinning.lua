-- A creature baked by the packer for GPU skinning: its data and bone texture load, bad data is
-- refused, the GPU-skinned model shows the pose its animator-driven twin shows at the same clip
-- time, and a cross-fade at one half lies between its two poses.
pack(TEST_DIR .. "/lua/gpuskin_game", "out")
local bundle = Engine.AssetBundle.LoadFromFile("out/package/models")
local anim = bundle:LoadAsset("creature_gpuskinning", GPUSkinningAnimation)
local bytes = bundle:LoadAsset("creature_texture.bytes", Engine.TextAsset)
local model = bundle:LoadAsset("creature.gltf", Engine.Node)
local mesh = bundle:LoadAsset("creature.gltf/CreatureMesh", Engine.Mesh)
assert(anim and bytes and model and mesh)

-- Bones in the skin's order with their tree; clips with their frames, rates and events.
assert(#anim.bones == 10 and #anim.clips == 3 and anim.boneQuality == 2)
assert(GPUSkinningUtil.BoneHierarchyPath(anim, 9) == "root/body/tail1/tail2/tail3")
-- Matrices survive the data asset: the body's bind pose undoes its height of 0.9.
assert(math.abs(anim.bones[2].bindpose:Get(1, 3) + 0.9) < 1e-6 and anim.bones[2].BindposeInv:Get(1, 3) > 0.89)
assert(GPUSkinningUtil.BonesHierarchyTree(anim):find("\n        tail1\n            tail2\n", 1, true))
local stand, run, attack = anim.clips[1], anim.clips[2], anim.clips[3]
assert(stand.name == "stand" and stand.wrapMode == GPUSkinningWrapMode.Loop and #stand.frames == 30)
assert(attack.wrapMode == GPUSkinningWrapMode.Once and #attack.frames == 18)
assert(attack.events[1].frameIndex == 9 and attack.events[1].eventId == 1)
assert(run.pixelSegmentation == 30 * 30 and attack.pixelSegmentation == 54 * 30)
assert(anim.textureWidth % 3 == 0 and #bytes.bytes == anim.textureWidth * anim.textureHeight * 8)
local texture = GPUSkinningUtil.CreateTexture2D(bytes, anim)
assert(texture.name == "GPUSkinningTextureMatrix" and texture.format == Engine.TextureFormat.RGBAHalf)
assert(not texture.isReadable and texture.filterMode == Engine.FilterMode.Point)

-- Refused: bytes of the wrong length, a parent index out of range, parents in a cycle.
assert(GPUSkinningUtil.CreateTexture2D(Engine.TextAsset("short"), anim) == nil)
local broken = bundle:LoadAsset("creature_gpuskinning", GPUSkinningAnimation)
local function refused(bone, parent)
    local kept = anim.bones[bone].parentBoneIndex
    anim.bones[bone].parentBoneIndex = parent
    local t = GPUSkinningUtil.CreateTexture2D(bytes, anim)
    anim.bones[bone].parentBoneIndex = kept
    return t == nil
end
assert(refused(3, 10), "out of range")
assert(refused(2, 8) and refused(9, 9), "cycles")  -- body under tail2; tail3 its own parent
assert(GPUSkinningUtil.CreateTexture2D(bytes, anim) ~= nil)

-- The rig: a camera above, looking down on the creature, and a light straight above.
local cam = Engine.Node("cam"):AddComponent(Engine.Camera)
cam.clearFlags = Engine.CameraClearFlags.SolidColor
cam.backgroundColor = Engine.Color(0, 0, 0, 1)
cam.transform.position = Engine.Vector3(0, 4, 0)
cam.transform.eulerAngles = Engine.Vector3(90, 0, 0)
cam.fieldOfView = 50
local rt = Engine.RenderTexture(320, 180, 24)
cam.targetTexture = rt
Engine.Shader.SetGlobalVector("_GlobalLightDirection", Engine.Vector4(0.3, 1, 0.2, 0))

-- The animator-driven twin, posed by hand.
local twin = Engine.Node.Instantiate(model)
twin:GetComponentInChildren(Engine.SkinnedMeshRenderer).sharedMaterial =
    Engine.Material(Engine.Shader.Find("QV/ModelPlain"))
local ctrl = Engine.AnimatorController()
for _, name in ipairs({ "stand", "run", "attack" }) do
    ctrl:AddState(name, bundle:LoadAsset("creature.gltf/" .. name, Engine.AnimationClip))
end
local animator = twin:AddComponent(Engine.Animator)
animator.runtimeAnimatorController = ctrl
animator.enabled = false

-- The GPU-skinned one, with its bytes given, so that no loader is needed.
local gpu = Engine.Node("gpu")
local mono = gpu:AddComponent(GPUSkinningPlayerMono)
mono.anim, mono.mesh, mono.textureRawData = anim, mesh, bytes
mono.mtrl = Engine.Material(Engine.Shader.Find("QV/ModelGPUSkinning"))
mono:SetAnimTexturePath("models", "creature_texture.bytes")
mono:InitPlayer()
mono.enabled = false
local player = mono.player
assert(player.PlayingClipName == "stand" and player.IsPlaying)
assert(mono.uiRes.texture ~= nil and GPUSkinningPlayerMono.playerManager:GetAnimTexture(anim.guid) ~= nil)

local function shot(show)
    twin:SetActive(show == "cpu")
    gpu:SetActive(show == "gpu")
    frames(1)
    local px = {}
    for y = 0, 179, 2 do
        for x = 0, 319, 2 do px[#px + 1] = Engine.Graphics.ReadPixel(rt, x, y) end
    end
    return px
end
local function covered(px)
    local n, sx = 0, 0
    for i, c in ipairs(px) do
        if c.r + c.g + c.b > 0.05 then n, sx = n + 1, sx + (i - 1) % 160 end
    end
    return n, sx / math.max(n, 1)
end
local function differing(a, b)
    local n = 0
    for i = 1, #a do
        local p, q = a[i], b[i]
        if math.abs(p.r - q.r) + math.abs(p.g - q.g) + math.abs(p.b - q.b) > 0.1 then n = n + 1 end
    end
    return n
end

-- The same clip time looks the same both ways; another time does not.
animator:Play("attack", 0, 0.5)
animator:Update(0)
local cpu = shot("cpu")
player:Play("attack", true, 0.3)
player:Update(0)
local same = shot("gpu")
local area = covered(cpu)
assert(area > 800, "the creature is in view: " .. area)
assert(differing(cpu, same) <= area / 100, "same pose: " .. differing(cpu, same) .. " of " .. area)
player:Play("attack", true, 0)
player:Update(0)
assert(differing(cpu, shot("gpu")) > area / 20, "another pose differs")

-- A cross-fade from stand at 0.75 s to run at 0.2 s, halfway through its 0.4 s.
local dt = Engine.Time.deltaTime
player:Play("stand", true, 0)
player:Update(0.75 - dt)
player:Update(0)
local _, from = covered(shot("gpu"))
player:Play("run", true, 0)
player:Update(0.2 - dt)
player:Update(0)
local _, to = covered(shot("gpu"))
player:Play("stand", true, 0)
player:Update(0.55 - dt)
player:CrossFade("run", 0.4)
player:Update(0.2 - dt)
player:Update(0)
local block = Engine.MaterialPropertyBlock()
player:GetMeshRenderer():GetPropertyBlock(block)
local fade = block:GetVector("_GPUSkinning_FrameIndex_PixelSegmentation_Blend_CrossFade")
assert(math.abs(fade.z - 0.5) < 1e-4 and fade.y == stand.pixelSegmentation, tostring(fade))
local _, mid = covered(shot("gpu"))
assert(math.abs(from - to) > 0.5, "the two poses differ: " .. from .. " " .. to)
assert((mid - from) * (to - mid) > 0, "between: " .. from .. " " .. mid .. " " .. to)

-- Inside the UI with its ground shadow: the host switches the player to its UI display and the
-- stencil-shadow shader, the creature draws over the UI, and its flattened pose darkens the
-- white behind it to exactly 1 - alpha, once, wherever it changes anything.
for _, name in ipairs({ "Hidden/QV/StencilShadow", "Hidden/QV/ModelGPUSkinningStencilShadow" }) do
    ShaderManager.AddOne(Engine.Shader.Find(name))
end
cam.enabled = false
twin:SetActive(false)
gpu:SetActive(true)
mono.enabled = true
local root = UI.Stage.instance.root
local back = UI.Image()
back.texture = UI.UiTexture(Engine.Texture2D.whiteTexture)
back:SetSize(root.width, root.height)
root:AddChild(back)
local host = UiModelHost()
host:SetPosition(root.width / 2, root.height * 0.7)
root:AddChild(host)
gpu.transform.localScale = Engine.Vector3(60, 60, 60)
gpu.transform.localEulerAngles = Engine.Vector3(-35, 20, 0)
host:SetWrapTarget(gpu, true)
player:Play("stand", true, 0)
player.speed = 0  -- held, so that the two pictures differ only by the shadow
frames(3)
local function screen()
    local px = {}
    for y = 0, root.height - 1, 2 do
        for x = 0, root.width - 1, 2 do px[#px + 1] = Engine.Graphics.ReadPixel(nil, x, y) end
    end
    return px
end
local plain = screen()
local drawn = 0
for _, c in ipairs(plain) do if c.r + c.g + c.b < 2.9 then drawn = drawn + 1 end end
assert(drawn > 50, "the creature drawn inside the UI: " .. drawn)
host:SetShadowInfo(true, 1, 1, 0.6)
frames(3)
assert(player:GetCurrentMaterial().material.shader.name == "Hidden/QV/ModelGPUSkinningStencilShadow")
local shaded, changed, overFeet = screen(), 0, 0
for i, c in ipairs(shaded) do
    local p = plain[i]
    if math.abs(c.r - p.r) + math.abs(c.g - p.g) + math.abs(c.b - p.b) > 0.03 then
        changed = changed + 1
        assert(math.abs(c.r - 0.4) < 0.03 and math.abs(c.g - 0.4) < 0.03 and math.abs(c.b - 0.4) < 0.03,
               "the shadow's grey, once: " .. tostring(p) .. " -> " .. tostring(c))
        -- The soles dip a little under the ground in this pose.
        if p.r + p.g + p.b < 2.9 then overFeet = overFeet + 1 end
    end
end
assert(overFeet <= changed / 20, "the creature stays in front of its shadow: " .. overFeet .. " of " .. changed)
assert(changed > 20, "the ground shadow shows: " .. changed)
player.speed = 1
host:Dispose()
back:Dispose()
ShaderManager.Clear()
frames(1)
