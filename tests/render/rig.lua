-- The boot scene's camera rig, its attachments and the post-processing settings' rules.
scenario(function()
    check(rig.sceneCamera and rig.blurCamera and rig.uiCamera and rig.depthCamera, "the rig")
    check(not rig.depthCamera.enabled and not rig.reflectionCamera.enabled and
          not rig.shadowCameraL1.enabled and not rig.blurCamera.node.activeSelf, "start states")
    local order = {}
    for _, c in ipairs({ rig.shadowCameraL1, rig.shadowCameraL2a, rig.shadowCameraL2b, rig.depthCamera,
                         rig.sceneCameraUI, rig.sceneCamera, rig.uiCamera }) do
        order[#order + 1] = c.depth
    end
    for i = 2, #order do check(order[i - 1] < order[i], "render order", i) end
    check(rig.shadowCameraL2b.clearFlags == Engine.CameraClearFlags.Depth, "L2b clears depth only")
    local bg = rig.depthCamera.backgroundColor
    check(bg.r == 1 and bg.g == 0 and bg.b == 0, "the depth camera clears to red on GL")

    -- Hanging the cameras elsewhere zeroes their local pose; back under the holder likewise.
    rig.sceneCamera.transform.localPosition = Engine.Vector3(1, 2, 3)
    rig:HangCameras(nil)
    check(rig.sceneCamera.transform.parent == nil and rig.blurCamera.transform.parent == nil, "top")
    check(rig.sceneCamera.transform.localPosition.x == 0, "zero pose")
    rig:UnhangCameras()
    check(rig.sceneCamera.transform.parent == rig.sceneCameraHolder, "back under the holder")
    rig:SwitchToBlurCamera(true)
    rig:SwitchToBlurCamera(false)
    check(rig.sceneCamera.node.activeSelf and not rig.blurCamera.node.activeSelf, "blur switch")
    rig.sceneCameraMover.parent.position = Engine.Vector3(5, 0, 0)
    rig.sceneCameraMover.node:GetComponent(SceneCameraMover):SetPosition(1, 2, 3)
    check(rig.sceneCameraMover.position.x == 1 and rig.sceneCameraMover.position.z == 3, "world position")
    rig.sceneCameraMover.parent.position = Engine.Vector3(0, 0, 0)

    -- CameraAttachment takes hold by zeroing the rig, follows its target, and reverts to zero.
    rig.sceneCameraHolder.localPosition = Engine.Vector3(0, 3, 0)
    rig.sceneCameraShaker.localEulerAngles = Engine.Vector3(0, 0, 10)
    local target = Engine.Node("cut").transform
    target.position = Engine.Vector3(4, 5, 6)
    local attach = Engine.Node("attach"):AddComponent(CameraAttachment)
    frames(1)
    check(rig.sceneCameraShaker.localEulerAngles.z == 0, "taking hold zeroes the rig")
    attach.targetCamera = target
    frames(1)
    check(rig.sceneCameraHolder.position.y == 5, "the holder follows")
    attach:RevertSettings()
    check(rig.sceneCameraHolder.localPosition.y == 0, "reverted to zero")
    Engine.Object.Destroy(attach.node)

    -- CameraAttachmentNew records the holder's pose when given a target; paused, it holds still.
    rig.sceneCameraHolder.localPosition = Engine.Vector3(0, 1, 0)
    local attachNew = Engine.Node("attachNew"):AddComponent(CameraAttachmentNew)
    attachNew.targetCamera = target
    frames(1)
    check(rig.sceneCameraHolder.localPosition.x == 4, "copies the target's world values as local")
    attachNew:SetPause(true)
    target.position = Engine.Vector3(7, 5, 6)
    attachNew:ForceUpdate()
    check(rig.sceneCameraHolder.localPosition.x == 4, "paused")
    attachNew:RevertSettings()
    check(rig.sceneCameraHolder.localPosition.y == 1 and rig.sceneCameraHolder.localPosition.x == 0, "reverted")
    Engine.Object.Destroy(attachNew.node)
    rig.sceneCameraHolder.localPosition = Engine.Vector3(0, 0, 0)

    -- The store action's custom action replaces the discard.
    local store = CameraTargetStoreAction.GetOrCreate(rig.sceneCamera.node)
    check(CameraTargetStoreAction.GetOrCreate(rig.sceneCamera.node) == store, "one per object")
    local customs = 0
    store.custom = function() customs = customs + 1 end
    store.targetTexture = Engine.RenderTexture(8, 8, 0)
    frames(1)
    check(customs >= 1, "custom action")
    Engine.Object.Destroy(store)

    -- Settings: samples, bloom without float targets, motion blurs and their needs.
    post.isFBOEnabled = true
    for given, want in pairs({ [0] = 1, [3] = 1, [8] = 8 }) do
        post.msaa = given
        post:ApplyChange()
        check(post.msaa == want, "msaa", given)
    end
    Engine.Graphics.OverrideFormatSupport(Engine.RenderTextureFormat.RGB111110Float, false)
    Engine.Graphics.OverrideFormatSupport(Engine.RenderTextureFormat.ARGBHalf, false)
    post.isBloomEnabled = true
    post.isMotionBlur2Enabled = true
    post:ApplyChange()
    check(not post.isBloomEnabled, "no float targets, no bloom")
    Engine.Graphics.OverrideFormatSupport(Engine.RenderTextureFormat.RGB111110Float, true)
    Engine.Graphics.OverrideFormatSupport(Engine.RenderTextureFormat.ARGBHalf, true)
    post.msaa = 1
    post.isBloomEnabled = true
    post.customRTRatio = 0.5
    post:ApplyChange()
    frames(1)
    local t = rig.sceneCamera.targetTexture
    check(t.width == 160 and t.height == 90, "scaled target", t.width, t.height)
    check(t.format == Engine.RenderTextureFormat.ARGBHalf, "the second motion blur wants half floats")
    post.isMotionBlur2Enabled = false
    post:ApplyChange()
    check(rig.sceneCamera.targetTexture.format == PostProcessManager.supportHDRFormat, "bloom's format")
    post.customRTRatio = 1
    post.isFBOEnabled = false
    post:ApplyRadialBlur(0.3, 1, 1)
    post:ApplyChange()
    frames(1)
    check(rig.sceneCamera.targetTexture == nil, "off")
end)
