-- The shader registry, its scene colour, the property sheets, the full-screen blits and the
-- map root's global values, without a camera rig.
local builtins = Engine.Shader.GetBuiltinShaders()
assert(#builtins > 5)

-- Callbacks queue until the registry is filled, run once, and queue again after Clear.
local ran = 0
ShaderManager.OnInited(function() ran = ran + 1 end)
assert(ran == 0 and not ShaderManager.hasInited)
ShaderManager.AddAll(builtins)
assert(ran == 1 and ShaderManager.hasInited and ShaderManager.hasInitGlobal)
ShaderManager.OnInited(function() ran = ran + 1 end)
assert(ran == 2)
assert(not ShaderManager.AddOne(ShaderManager.Get("QV/Lit")), "a taken name")
assert(not pcall(ShaderManager.AddAll, nil), "a missing list")
local ok, err = pcall(ShaderManager.Get, "No/Such")
assert(not ok and tostring(err):find("Can not find the shader %(No/Such%)"), err)
assert(not ShaderManager.HasShader("No/Such"))
local shared = ShaderManager.GetMaterialInstance("Hidden/QV/BlitCopy")
assert(ShaderManager.GetMaterialInstance("Hidden/QV/BlitCopy") == shared)
local copy = CommandBufferEx.copyMaterial
ShaderManager.Clear()
frames(1)
assert(not ShaderManager.hasInited and not ShaderManager.HasShader("QV/Lit"))
assert(not Engine.Object.IsValid(shared) and not Engine.Object.IsValid(copy), "Clear destroys")
ShaderManager.OnInited(function() ran = ran + 1 end)
assert(ran == 2)
ShaderManager.AddAll(builtins)
assert(ran == 3)
assert(ShaderManager.GetMaterialInstance("Hidden/QV/BlitCopy") ~= shared)
assert(CommandBufferEx.copyMaterial ~= copy and CommandBufferEx.copySheet.material == CommandBufferEx.copyMaterial)

-- Scene colour by blend mode, stored and pushed.
local function same(c, r, g, b, a)
    return math.abs(c.r - r) < 1e-5 and math.abs(c.g - g) < 1e-5 and math.abs(c.b - b) < 1e-5 and
           math.abs(c.a - a) < 1e-5
end
local cases = {
    { ShaderGlobalColorBlend.Add, { Engine.Color(0.5, 0, 0, 0), Engine.Color(0.5, 0, 0, 0) }, { 2, 1, 1, 1 } },
    { ShaderGlobalColorBlend.Dark, { Engine.Color(0.3, 0.3, 0.3, 1), Engine.Color(0.6, 0.6, 0.6, 1) }, { 0.3, 0.3, 0.3, 1 } },
    { ShaderGlobalColorBlend.Mul, { Engine.Color(0.5, 0.5, 1, 1), Engine.Color(0.5, 1, 1, 0.5) }, { 0.25, 0.5, 1, 0.5 } },
    { 7, { Engine.Color(0.2, 0.4, 0.6, 0.8) }, { 0.2, 0.4, 0.6, 0.8 } },
}
for _, case in ipairs(cases) do
    ShaderManager.SetGlobalColorBlend(ShaderGlobalColorBlend.Normal)
    ShaderManager.SetGlobalColor(Engine.Color(1, 1, 1, 1))
    ShaderManager.SetGlobalColorBlend(case[1])
    for _, c in ipairs(case[2]) do ShaderManager.SetGlobalColor(c) end
    local want = case[3]
    assert(same(ShaderManager.GetGlobalColor(), table.unpack(want)), tostring(ShaderManager.GetGlobalColor()))
    assert(same(ShaderManager.GetRealGlobalColor(), table.unpack(want)))
end
ShaderManager.SetGlobalColorBlend(ShaderGlobalColorBlend.Normal)
ShaderManager.SetGlobalColor(Engine.Color(1, 1, 1, 1))

assert(ShaderManager.IsModelShaderName("QV/ModelOutline"))
assert(ShaderManager.IsModelShaderName("Hidden/QV/ModelBaseStencilShadow"))
assert(not ShaderManager.IsModelShaderName("QV/EffectDistortionScreen"))
local m = Engine.Material(ShaderManager.Get("QV/Lit"))
for mode, transparent in pairs({ [1] = false, [2] = true, [3] = true }) do
    m:SetInt("_Mode", mode)
    assert(ShaderManager.IsTransparentModelMaterial(m) == transparent)
end
assert(ShaderManager.IsGLDeviceType)
assert(#ShaderKeywords.QV_SHADOW_OFF == 17 and ShaderIDs.UIPerspective0 == Engine.Shader.PropertyToID("_UIPerspective0"))
assert(ShaderIDs.ModelEffectCtrl1 == Engine.Shader.PropertyToID("_BVEffect1"))
assert(ShaderIDs.PostProcessFullScreenTempRT == Engine.Shader.PropertyToID("PostProcessFullScreenTempRT"))

-- Sheets: one per shader, named after its last part, made again after Release.
local factory = PropertySheetFactory()
local sheet = factory:Get("Hidden/QV/PostProcess/RadialBlur")
assert(sheet.material.name == "PostProcess - RadialBlur", sheet.material.name)
assert(factory:Get(ShaderManager.Get("Hidden/QV/PostProcess/RadialBlur")) == sheet)
local oldMaterial = sheet.material
factory:Release()
frames(1)
local again = factory:Get("Hidden/QV/PostProcess/RadialBlur")
assert(again ~= sheet and not Engine.Object.IsValid(oldMaterial))

-- The full-screen triangle, and blits that copy the same way up.
local tri = CommandBufferEx.fullscreenTriangle
assert(tri == CommandBufferEx.fullscreenTriangle and tri.name == "Fullscreen Triangle")
local v = tri.vertices
assert(v[1].x == -1 and v[1].y == -1 and v[2].x == -1 and v[2].y == 3 and v[3].x == 3 and v[3].y == -1)
local src = Engine.RenderTexture(64, 32, 0)
local dst = Engine.RenderTexture(64, 32, 0)
local srcId, dstId = Engine.RenderTargetIdentifier(src), Engine.RenderTargetIdentifier(dst)
local cmd = Engine.CommandBuffer()
cmd:SetRenderTarget(srcId)
cmd:ClearRenderTarget(true, true, Engine.Color(1, 0, 0, 1))
CommandBufferEx.BlitFullscreenTriangle(cmd, srcId, dstId, false)
Engine.Graphics.ExecuteCommandBuffer(cmd)
assert(Engine.Graphics.ReadPixel(dst, 10, 30).r > 0.99 and Engine.Graphics.ReadPixel(dst, 60, 2).r > 0.99)
local keep = Engine.CommandBuffer()
CommandBufferEx.BlitFullscreenTriangle(keep, srcId, dstId, CommandBufferEx.copySheet, 0, Engine.RenderBufferLoadAction.Clear)
Engine.Graphics.ExecuteCommandBuffer(keep)
assert(Engine.Graphics.ReadPixel(dst, 10, 10).r > 0.99, "a cleared target still takes the blit")
local blank = Engine.RenderTexture(64, 32, 0)
CommandBufferEx.BlitFullscreenTriangle(src, blank, ShaderManager.CreateMaterial("Hidden/QV/BlitCopy"), 0)
assert(Engine.Graphics.ReadPixel(blank, 1, 1).r > 0.99, "drawn at once")
assert(not pcall(CommandBufferEx.BlitFullscreenTriangle, nil, srcId, dstId, false), "a missing buffer")

-- A map root with its defaults.
local root = Engine.Node("root"):AddComponent(MapRootInfo)
root:Apply()
local function vec(name, x, y, z, w)
    local g = Engine.Shader.GetGlobalVector(name)
    assert(math.abs(g.x - x) < 1e-4 and math.abs(g.y - y) < 1e-4 and math.abs(g.z - z) < 1e-4 and
           math.abs(g.w - w) < 1e-4, name .. " " .. tostring(g))
end
vec("_GroundLightDirection", 0, 1, 0, 0)
vec("_RealtimeShadowParams0", 625, 1440, 3150, 0.22)
vec("_RealtimeShadowParams1", 0.8, 0.2, 0, 0)
vec("_SceneModelAmbient", 0.7, 0.7, 0.7, 0.3)
vec("_FogParams", 0, 0, 0, 0)
root.fog.enable, root.fog.heightStart, root.fog.heightEnd = true, 5, 5
root.fog.enableHeightFog, root.fog.distanceStart, root.fog.distanceEnd = true, 7, 7
root:Apply()
vec("_FogParams", -1 / 0.01, 5 / 0.01, 0.5 / 0.01, -7 * 0.5 / 0.01)
root.fog = nil
root:Apply()
root.lightmapsColorGrading.enable = true
root:UpdateLightmapsColorGradingUniforms()
assert(Engine.Shader.IsKeywordEnabled("_QV_LIGHTMAPS_COLOR_GRADING"))
root.entityLightSetting = nil
assert(not pcall(root.Apply, root), "a missing record is an error, not a crash")
local d = MapRootInfo.CalculateDirection(0, 90)
assert(math.abs(d.x + 1) < 1e-5 and math.abs(d.y) < 1e-5 and math.abs(d.z) < 1e-5)
for _, case in ipairs({ { 100, 100, 102, 610 }, { 50, 100, 255, 305 }, { 100, 50, 0, 1220 },
                        { 0, 5, 0, 0 }, { 5, 0, 44, 0 } }) do
    local s = MapRootInfo.GetMapImageSize(case[1], case[2])
    assert(s.x == case[3] and s.y == case[4], case[1] .. "x" .. case[2] .. " " .. tostring(s))
end
