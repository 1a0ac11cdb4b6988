-- A lit quad built from script: the bindings reach cameras, meshes, materials and pixels.
local cam = Engine.Node("cam"):AddComponent(Engine.Camera)
cam.clearFlags = Engine.CameraClearFlags.SolidColor
cam.backgroundColor = Engine.Color(0, 0, 0, 1)
local mesh = Engine.Mesh()
local back = Engine.Vector3(0, 0, -1)
mesh.vertices = { Engine.Vector3(-1, -1, 0), Engine.Vector3(-1, 1, 0), Engine.Vector3(1, 1, 0),
                  Engine.Vector3(1, -1, 0) }
mesh.normals = { back, back, back, back }
mesh.triangles = { 0, 1, 2, 0, 2, 3 }
local mat = Engine.Material(Engine.Shader.Find("QV/Lit"))
mat.color = Engine.Color(1, 0.5, 0.25, 1)
local quad = Engine.Node("quad")
quad.transform.position = Engine.Vector3(0, 0, 4)
quad:AddComponent(Engine.MeshFilter).sharedMesh = mesh
local renderer = quad:AddComponent(Engine.MeshRenderer)
renderer.sharedMaterial = mat

-- Facing the light, the quad is lit beyond its ambient part; turned away, only ambient stays.
Engine.Shader.SetGlobalVector("_GlobalLightDirection", Engine.Vector4(0, 0, -1, 0))
frames(1)
local lit = Engine.Graphics.ReadPixel(nil, 160, 90)
assert(lit.r > 0.99 and math.abs(lit.g - 0.65) < 0.02, tostring(lit))  -- 1.3 x albedo
Engine.Shader.SetGlobalVector("_GlobalLightDirection", Engine.Vector4(0, 0, 1, 0))
frames(1)
local dark = Engine.Graphics.ReadPixel(nil, 160, 90)
assert(math.abs(dark.r - 0.3) < 0.02, tostring(dark))
assert(renderer.isVisible)

-- Keywords from script: fog of a far-off green swallows the quad.
Engine.Shader.SetGlobalVector("_FogParams", Engine.Vector4(0, 1, 0, 0))
Engine.Shader.SetGlobalColor("_FogColor", Engine.Color(0, 1, 0, 1))
mat:EnableKeyword("_QV_FOG")
frames(1)
local fogged = Engine.Graphics.ReadPixel(nil, 160, 90)
assert(fogged.g > 0.98 and fogged.r < 0.02, tostring(fogged))
mat:DisableKeyword("_QV_FOG")

-- A capture of four samples reads back the same way up.
local rt = Engine.RenderTexture(320, 180, 24)
rt.antiAliasing = 4
cam.targetTexture = rt
quad.transform.position = Engine.Vector3(0, 1.2, 4)
frames(1)
assert(Engine.Graphics.ReadPixel(rt, 160, 150).r > 0.2)
assert(Engine.Graphics.ReadPixel(rt, 160, 20).r == 0)
assert(Engine.Graphics.drawCalls > 0 and Engine.Graphics.cameraRenders > 0)

-- A mesh changed after it was drawn shows its new shape (here: fewer vertices, moved left
-- and down) from the same GPU objects.
cam.targetTexture = nil
quad.transform.position = Engine.Vector3(0, 0, 4)
frames(1)
local live = Engine.Graphics.liveObjects
mesh.vertices = { Engine.Vector3(-1.5, -1, 0), Engine.Vector3(-1.5, 0, 0), Engine.Vector3(-0.5, 0, 0) }
mesh.normals = { back, back, back }
mesh.triangles = { 0, 1, 2 }
frames(1)
assert(Engine.Graphics.ReadPixel(nil, 160, 90).r == 0, "the old quad is gone")
assert(Engine.Graphics.ReadPixel(nil, 114, 77).r > 0.2, "the new triangle is drawn")
assert(Engine.Graphics.liveObjects == live)
