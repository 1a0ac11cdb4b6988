-- Model material effects on their own copies, the effect switch counter, transparency and its
-- reset, dissolves, highlight, UI copies, texture swaps by model id, the dye matrices, the
-- cutscene fade control and the display lights.
local function near(a, b, what, eps)
    assert(math.abs(a - b) <= (eps or 1e-4), (what or "") .. ": " .. tostring(a) .. " ~= " .. tostring(b))
end
local base = Engine.Shader.Find("QV/ModelBase")
assert(base and Engine.Shader.Find("QV/ModelHair"), "the model shaders are built in")

-- A model "<id>_hero" whose child "mesh" draws the given materials.
local function model(id, mats)
    local root = Engine.Node(id .. "_hero")
    local mesh = Engine.Node("mesh")
    mesh.transform:SetParent(root.transform, false)
    local r = mesh:AddComponent(Engine.MeshRenderer)
    r.sharedMaterials = mats
    local fx = root:AddComponent(ModelShaderEffect)
    fx.renderers = { r }
    return root, fx, r
end
local function material(name, shader)
    local m = Engine.Material(shader or base)
    m.name = name
    return m
end

-- Copies: the shared asset and the twin never change.
local shared = material("1001_body")
local other = material("1001_glow", Engine.Shader.Find("QV/Unlit/Color"))
local hero, fx, heroRenderer = model(1001, { shared, other })
local twin, twinFx = model(1001, { shared })
local mats = fx.materials
assert(#mats == 1 and mats[1] ~= shared and mats[1].name == "1001_body (Instance)", "one model material, a copy")
assert(heroRenderer.sharedMaterials[1] == mats[1], "the renderer draws the copy")
assert(fx.materials[1] == mats[1], "taken once")
local m = mats[1]
assert(m:GetFloat("_BriefVariants") == 0)

-- Transparency, by the rows of the edge cases: alpha, isUI, zwrite, blend, queue.
m.renderQueue = 2000
fx = hero:GetComponent(ModelShaderEffect)
local cases = {
    { 0.9, false, 1, 5, 10, 2000 }, { 0.7, false, 1, 5, 10, 3000 }, { 0.4, false, 0, 5, 10, 3000 },
    { 0.4, true, 1, 5, 10, 3000 }, { 1, false, 1, 1, 0, 2000 },
}
-- The queue recorded is the one seen when the copies were taken: set it before that on the twin.
local rq = Engine.Material(base); rq.name = "1001_q"; rq.renderQueue = 2000
local qModel, qfx = model(1001, { rq })
for i, c in ipairs(cases) do
    qfx:SetAlpha(c[1], c[2])
    local q = qfx.materials[1]
    assert(q:GetFloat("_ZWrite") == c[3] and q:GetFloat("_SrcBlend") == c[4] and
           q:GetFloat("_DstBlend") == c[5] and q.renderQueue == c[6], "alpha case " .. i)
    near(q.color.a, c[1], "alpha kept")
end
local q = qfx.materials[1]
qfx:SetAlpha(0.9, false)
q:SetFloat("_SrcBlend", 7)
qfx:SetAlpha(0.6, false)
assert(q:GetFloat("_SrcBlend") == 7, "blend written only when crossing 0.99")
-- Resetting the colour leaves transparency behind entirely.
qfx:ResetColor()
assert(q.color.a == 1 and q:GetFloat("_ZWrite") == 1 and q:GetFloat("_SrcBlend") == 1 and
       q:GetFloat("_DstBlend") == 0 and q.renderQueue == 2000, "reset restores blend, depth and queue")
-- A transparent model material takes only the colour.
local glass = material("1001_glass"); glass:SetFloat("_Mode", 3); glass:SetFloat("_ZWrite", 0)
local _, gfx = model(1001, { glass })
gfx:SetColor(Engine.Color(1, 0, 0, 0.3), false)
local g = gfx.materials[1]
assert(g.color.r == 1 and g:GetFloat("_ZWrite") == 0 and g:GetFloat("_SrcBlend") == 0 and g.renderQueue == 2000)

-- The switch counter: gray and stone.
fx:SetGray(true); fx:SetStone(true)
assert(m:GetFloat("_BriefVariants") == 2 and m:IsKeywordEnabled("BRIEF_VARIANTS"))
fx:SetGray(false)
assert(m:GetFloat("_BriefVariants") == 1 and m:IsKeywordEnabled("BRIEF_VARIANTS") and m:GetFloat("_BVGray") == -1)
fx:SetStone(false); fx:SetStone(false)
assert(m:GetFloat("_BriefVariants") == 0 and not m:IsKeywordEnabled("BRIEF_VARIANTS"))
ModelShaderEffect.SetMaterialBriefVariantEnable(m, Engine.Shader.PropertyToID("_BVGray"), false)
assert(m:GetFloat("_BriefVariants") == 0, "never below 0")
assert(shared:GetFloat("_BriefVariants") == 0 and not shared:IsKeywordEnabled("BRIEF_VARIANTS"))

-- Gray hides the bone effects until it is off, or until fresh materials arrive.
local fxNode = Engine.Node("fx"); fxNode.transform:SetParent(hero.transform, false)
fxNode:AddComponent(ModelNodeMark)
fx:SetGray(true); fx:SetGray(true)
assert(not fxNode.activeSelf and m:GetFloat("_BriefVariants") == 1, "gray twice counts once")
fx:SetGray(false)
assert(fxNode.activeSelf)
fx:SetGray(true)
fx:ResetDirty()
assert(fxNode.activeSelf and m:GetFloat("_BriefVariants") == 0 and m:GetFloat("_BVGray") == -1)
fx:SetGray(true)
assert(not fxNode.activeSelf, "gray works again after the reset")
fx:SetGray(false)

-- Dissolve at 30 frames a second: 1/30 a frame, counted once even when started twice.
fx:StartDissolve(2, 0)
fx:StartDissolve(2, 0)
assert(m:GetFloat("_BriefVariants") == 1)
local last = m:GetFloat("_DissolveFactor")
frames(1, 1 / 30)
near(m:GetFloat("_DissolveFactor") - last, 1 / 30, "a frame's step")
frames(40, 1 / 30)
local final = m:GetFloat("_DissolveFactor")
assert(final < 1 and final > 0.95, "last value just under 1: " .. final)
fx:StopDissolve()
assert(m:GetFloat("_BriefVariants") == 0 and not m:IsKeywordEnabled("BRIEF_VARIANTS"), "one stop undoes it")

-- Directional dissolve: w 1 leaves blending alone, w 0.5 blends opaque materials until stopped.
local up = Engine.Vector3(0, 2, 0)
fx:StartDirDissolve(Engine.Vector3(0, 0, 0), up, 1, Engine.Vector4(1, 0, 0, 1), Engine.Vector4(0.1, 0, 1, 1), nil, Engine.Vector4(1, 1, 0, 0))
local plane = m:GetVector("_DirDissolveClipPlane")
assert(plane.y == 1 and m:GetFloat("_SrcBlend") ~= 5, "unit normal; blending untouched")
frames(2, 0.25)
-- The start itself steps once with the last frame time (1/30).
near(m:GetVector("_DirDissolveClipPlane").w, 0.5 + 1 / 30, "the plane travels at speed")
fx:StopDirDissolve()
fx:StartDirDissolve(Engine.Vector3(0, 0, 0), up, 1, Engine.Vector4(1, 0, 0, 1), Engine.Vector4(0.1, 0, 1, 0.5), nil, Engine.Vector4(1, 1, 0, 0))
assert(m:GetFloat("_SrcBlend") == 5 and m:GetFloat("_DstBlend") == 10)
fx:StopDirDissolve()
assert(m:GetFloat("_SrcBlend") == 1 and m:GetFloat("_DstBlend") == 0 and m:GetFloat("_BriefVariants") == 0)

-- Highlight: off returns each material to the highlight it had of its own.
local own = material("1001_own")
own:EnableKeyword("HIGH_LIGHT_ON"); own:SetColor("_HighLightColor", Engine.Color(0, 0, 1, 1))
local _, hfx = model(1001, { own, material("1001_plain") })
hfx:SetHighLight(true, Engine.Vector2(1.2, 1), Engine.Color(1, 1, 1, 1))
local h1, h2 = hfx.materials[1], hfx.materials[2]
assert(h2:IsKeywordEnabled("HIGH_LIGHT_ON") and h1:GetColor("_HighLightColor").r == 1)
hfx:SetHighLight(false, Engine.Vector2(0, 0), Engine.Color(1, 1, 1, 1))
assert(h1:IsKeywordEnabled("HIGH_LIGHT_ON") and h1:GetColor("_HighLightColor").b == 1 and
       h1:GetColor("_HighLightColor").r == 0 and not h2:IsKeywordEnabled("HIGH_LIGHT_ON"))

-- Rim, flow and self shadow switch their keywords on the copies only.
fx:StartRim(Engine.Color(1, 0, 0, 1), Engine.Color(0, 1, 0, 1), Engine.Vector3(2, 1, 0.5), false)
assert(m:IsKeywordEnabled("RIM") and m:GetColor("_RimMainColor").g == 1 and m:GetVector("_RimParam").w == 0)
fx:SetFlow(true); fx:EnableSelfShadow(true)
assert(m:IsKeywordEnabled("FLOW_ON") and m:IsKeywordEnabled("_QV_SHADOW_ENTITY") and m:IsKeywordEnabled("_QV_SHADOW_SCENE"))
assert(not shared:IsKeywordEnabled("RIM") and not twinFx.materials[1]:IsKeywordEnabled("RIM"), "the twin is untouched")
fx:StopRim(); fx:SetFlow(false); fx:EnableSelfShadow(false)
assert(not m:IsKeywordEnabled("RIM") and not m:IsKeywordEnabled("FLOW_ON") and not m:IsKeywordEnabled("_QV_SHADOW_SCENE"))

-- UI copies take every effect, the callback runs at once and on arrival, dead ones drop out.
local calls = 0
fx:ReisterUICallback(function() calls = calls + 1 end)
assert(calls == 0, "no copies yet")
local c1, c2 = Engine.Material(m), Engine.Material(m)
fx:SetGray(true)
fx:AfterUiModelCloneMaterials({ c1, c2 })
assert(calls == 1 and #fx.materials == 2 and fxNode.activeSelf)
fx:SetStone(true)
assert(c1:GetFloat("_BVStone") == 1 and c2:IsKeywordEnabled("BRIEF_VARIANTS") and m:GetFloat("_BVStone") ~= 1)
fx:SetAlpha(0.5, true)
fx:ResetColor()
assert(c1.color.a == 1, "UI copies get the colour of the model material they came from")
fx:ReisterUICallback(function() calls = calls + 10 end)
assert(calls == 11)
Engine.Object.DestroyImmediate(c1)
local left = fx.materials
assert(#left == 1 and left[1] == c2, "a destroyed copy is dropped")
fx:ClearUiModelCloneMaterials()
assert(fx.materials[1] == m)

-- Texture sets reach the materials of the model's id: the mesh's when the node has none.
local texA, texB, flow = Engine.Texture2D(2, 2), Engine.Texture2D(2, 2), Engine.Texture2D(2, 2)
local body, part = material("2002_body"), material("3003_wing")
body.mainTexture = texA; part.mainTexture = texA
local skinRoot = Engine.Node("skin")
local skinMesh = Engine.Mesh(); skinMesh.name = "2002_mesh"
local smr = skinRoot:AddComponent(Engine.SkinnedMeshRenderer)
smr.sharedMesh = skinMesh
smr.sharedMaterials = { body, part }
local sfx = skinRoot:AddComponent(ModelShaderEffect)
sfx.renderers = { smr }
local tc = skinRoot:AddComponent(ModelTextureChange)
local function set(name, main, flowTex)
    local info = ModelTextureChange.TexInfo()
    info.name, info.mainTex, info.flowTex = name, main, flowTex
    return info
end
tc.texInfoList = { set("red", texB), set("red", flow), set("glow", texB, flow) }
assert(not tc:Contains("default") and tc:GetTexInfo("red") == nil, "nothing before the first use")
assert(ModelTextureChange.GetModelIdByMSE(sfx) == "2002")
assert(tc:Change("red") == "default")
local sb, sp = sfx.materials[1], sfx.materials[2]
assert(sb.mainTexture == texB and sp.mainTexture == texA, "the first set of a name; other ids keep theirs")
assert(tc:Change("nope") == "red")
tc:Recover()
assert(sb.mainTexture == texA, "default holds the texture of the mesh's id")
sb:SetTexture("_FlowTex", texA)
tc:Change("red")
assert(sb:GetTexture("_FlowTex") == texA, "no flow texture in the set: left alone")
tc:Change("glow")
assert(sb:GetTexture("_FlowTex") == flow)
assert(not tc:Add(set("glow", texA), false) and tc:GetTexInfo("glow").mainTex == texB)
assert(tc:Add(set("glow", texA), true) and tc:Add(set("new"), false) and not tc:Add(set(""), true))

-- Dye matrices.
local r, gg, b = HSB2ColorMatrix.Calculate(0, 0, 0)
for i, row in ipairs({ r, gg, b }) do
    local want = { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } }
    near(row.x, want[i][1], "identity", 2e-3); near(row.y, want[i][2], "identity", 2e-3); near(row.z, want[i][3], "identity", 2e-3)
end
r = HSB2ColorMatrix.Calculate(0, -1, 0)
near(r.x, 0.333, "gray", 2e-3); near(r.y, 0.333, "gray", 2e-3)
local r2 = HSB2ColorMatrix.Calculate(0, -1, 0.5)
near(r2.x, 0.333 * 6, "brightness 0.5 scales by 6", 1e-2)
r2 = HSB2ColorMatrix.Calculate(0, -1, -0.5)
near(r2.x, 0.333 * 0.5, "brightness -0.5 halves", 1e-3)
local p1, p2 = { HSB2ColorMatrix.Calculate(1, 0.3, 0) }, { HSB2ColorMatrix.Calculate(-1, 0.3, 0) }
for i = 1, 3 do near(p1[i].x, p2[i].x, "hue 1 = hue -1"); near(p1[i].z, p2[i].z, "hue 1 = hue -1") end
local dyed = material("1_dye")
HSB2ColorMatrix.SetMaterialUniforms(dyed, Engine.Vector3(0, 0, 0), Engine.Vector3(0, -1, 0), Engine.Vector3(0, 0, 0),
    Engine.Color(1, 1, 1, 1), Engine.Color(1, 1, 1, 1), Engine.Color(0.5, 0.5, 0.5, 1))
near(dyed:GetVector("_CMR1").x, 1, "dye 1", 2e-3); near(dyed:GetVector("_CMG2").x, 0.333, "dye 2", 2e-3)
near(dyed:GetVector("_CMB3").z, 0.5, "dye 3 scaled by its colour", 2e-3)
assert(dyed:GetVector("_CMR1").w == 0)

-- The cutscene fade: the first frame always, then only steps above 0.05.
local actor = Engine.Node("actor")
local seen = Engine.Node("seen"); seen.transform:SetParent(actor.transform, false)
local hidden = Engine.Node("hidden"); hidden.transform:SetParent(actor.transform, false)
seen:AddComponent(Engine.MeshRenderer).sharedMaterial = material("5_a")
hidden:AddComponent(Engine.MeshRenderer).sharedMaterial = material("5_b")
hidden:SetActive(false)
local ctl = actor:AddComponent(TimelineModelEffectControl)
frames(1)
local afx = actor:GetComponent(ModelShaderEffect)
assert(afx and ctl.ModelShaderEffect == afx and #afx.renderers == 1, "added over the active renderers")
local am = afx.materials[1]
assert(am.color.a == 1)
am.color = Engine.Color(1, 1, 1, 0.5)
frames(3)
assert(am.color.a == 0.5, "nothing sent while the value stays")
local sent = 0
for i = 1, 30 do
    ctl.transparency = 1 - i * 0.01
    local before = am.color.a
    frames(1)
    if am.color.a ~= before then sent = sent + 1 end
end
assert(sent == 5, "about every sixth step: " .. sent)
ctl.transparency = 0.72
frames(1)
near(am.color.a, 0.72, "applied")
ctl.transparency = 0.75
frames(1)
near(am.color.a, 0.72, "within 0.05: never applied")
local early = Engine.Node("early")
early:AddComponent(Engine.MeshRenderer).sharedMaterial = material("6_a")
local ectl = early:AddComponent(TimelineModelEffectControl)
ectl.transparency = 0.05
frames(1)
near(early:GetComponent(ModelShaderEffect).materials[1].color.a, 0.05, "a first value near 0 is applied")

-- Display lights: globals every frame; the scene's sky back in reverse order of destruction.
local RS = Engine.RenderSettings
local sceneSky = Engine.Material(Engine.Shader.Find("QV/Unlit/Color"))
RS.skybox = sceneSky
RS.ambientSkyColor = Engine.Color(0.1, 0.2, 0.3, 1)
local function display(c)
    local n = Engine.Node("display")
    local pbr = n:AddComponent(PBRAttachment)
    pbr.mainLightDir = Engine.Vector3(0, 0, -1)
    pbr.mainLightColor = c
    local sky = Engine.Material(Engine.Shader.Find("QV/Unlit/Color"))
    pbr.mainSkyBoxMat = sky
    pbr.mainSkyBoxTop = c
    return n, sky
end
local d1, sky1 = display(Engine.Color(1, 0, 0, 1))
frames(1)
assert(RS.skybox == sky1 and RS.ambientSkyColor.r == 1 and RS.ambientMode == Engine.AmbientMode.Trilight)
local d2, sky2 = display(Engine.Color(0, 1, 0, 1))
frames(1)
assert(RS.skybox == sky2 and Engine.Shader.GetGlobalColor("_MainLightColor").g == 1)
local pos, dir = Engine.Shader.GetGlobalVector("_MainLightPos"), Engine.Shader.GetGlobalVector("_MainLightDir")
assert(pos == dir and dir.z == -1 and dir.w == 0, "a direction under both names")
Engine.Object.DestroyImmediate(d2)
assert(RS.skybox == sky1)
Engine.Object.DestroyImmediate(d1)
assert(RS.skybox == sceneSky)
near(RS.ambientSkyColor.b, 0.3, "the scene's ambient back")
local bare = Engine.Node("bare"):AddComponent(PBRAttachment)
frames(1)
Engine.Object.DestroyImmediate(bare.node)
assert(RS.skybox == sceneSky, "no skybox of its own: the scene's is left alone")
local lit = Engine.Node("Directional Light")
lit.transform.rotation = Engine.Quaternion.Euler(90, 0, 0)
local cap = Engine.Node("cap"):AddComponent(PBRAttachment)
cap:CaptureFromScene()
near(cap.mainLightDir.y, 1, "towards a light that looks down", 1e-5)
assert(cap.mainSkyBoxMat == sceneSky)
local linear = PBRAttachment.ConvertLinearToActiveColorSpace(Engine.Color(0.5, 0, 1, 0.25))
near(linear.r, 0.7354, "gamma form", 1e-3); near(linear.b, 1, "white stays", 1e-5); assert(linear.a == 0.25)
assert(PBRAttachment.ConvertSRGBToActiveColorSpace(Engine.Color(0.5, 0, 0, 1)).r == 0.5)

-- Destroying the effect destroys its copies; the shared material lives on.
Engine.Object.DestroyImmediate(fx)
frames(1)
assert(not Engine.Object.IsValid(m) and Engine.Object.IsValid(shared))

-- Shaders looked up again by name: a model whose material holds an older shader object of a
-- name gets the one the name finds now, on its own material.
do
    local root = Engine.Node("6006_hero")
    local r = root:AddComponent(Engine.MeshRenderer)
    local older = Engine.Shader.Find("QV/ModelBase")
    r.sharedMaterial = Engine.Material(older)
    local newer = Engine.Shader.FromSource('Shader "QV/ModelBase"\nSubShader\n  Pass\n    GLSL\n#ifdef QV_VERTEX\nvoid main() { gl_Position = vec4(0.0); }\n#endif\n#ifdef QV_FRAGMENT\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n#endif\n    ENDGLSL\n')
    assert(Engine.Shader.Find("QV/ModelBase") == newer and newer ~= older)
    local fx = root:AddComponent(ModelShaderEffect)
    fx.renderers = { r }
    PublicUtil.TestResetBaseShader(fx)
    assert(r.material.shader == newer, "reset to what the name finds now")
    PublicUtil.TestResetBaseShader(nil)
end
