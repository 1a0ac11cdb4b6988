-- A sign from the demo's bundle: the bundle opened off the main thread from its bytes, its template
-- instantiated, its picture decoded on a worker and shown on a quad. The bundle is closed once
-- the sign stands: what was loaded from it stays, and the next open (after a restart, whose new
-- scripts cannot reach this one) finds no bundle of that name in the way.
local Sign = {}

local function Quad()
    local mesh = Engine.Mesh()
    mesh.vertices = { Engine.Vector3(-0.5, -0.5, 0), Engine.Vector3(-0.5, 0.5, 0),
                      Engine.Vector3(0.5, 0.5, 0), Engine.Vector3(0.5, -0.5, 0) }
    mesh.uv = { Engine.Vector2(0, 0), Engine.Vector2(0, 1), Engine.Vector2(1, 1), Engine.Vector2(1, 0) }
    mesh.triangles = { 0, 1, 2, 0, 2, 3 }
    return mesh
end

-- placed(sign) is called once the sign stands.
function Sign.Show(runner, placed)
    -- The package's copy (or the update directory's), unscrambled when the package is.
    local bytes = ResourceBytes.LoadAssetData("demo")
    if #bytes == 0 then return Demo.log("bundle demo is not in the package") end
    runner:StartRoutine(Engine.ScriptRoutine(function()
        local open = Engine.AssetBundle.LoadFromMemoryAsync(bytes)
        coroutine.yield(open)
        local bundle = open.assetBundle
        if not bundle then return Demo.log("bundle demo could not be opened") end
        local picture = bundle:LoadAssetAsync("sign", Engine.Texture2D)
        coroutine.yield(picture)
        local sign = Engine.Node.Instantiate(bundle:LoadAsset("sign", Engine.Node))
        local board = sign.transform:Find("Board").node
        local mat = Engine.Material(Engine.Shader.Find("QV/Unlit/Texture"))
        mat.mainTexture = picture.asset
        board:AddComponent(Engine.MeshFilter).sharedMesh = Quad()
        board:AddComponent(Engine.MeshRenderer).sharedMaterial = mat
        Demo.log("bundle %s: %s with a %dx%d picture", bundle.name, sign.name,
                 picture.asset.width, picture.asset.height)
        bundle:Unload(false)
        if placed then placed(sign) end
    end))
end

return Sign
