-- A bundle packed from a game folder, opened off the main thread from a routine, its image
-- decoded on a worker, its template instantiated; then the same bytes from memory.
pack(TEST_DIR .. "/lua/bundle_game", "out")
local path = "out/package/props"

local open = Engine.AssetBundle.LoadFromFileAsync(path)
assert(not open.isDone, "a file request is never done inside its call")
local raised = 0
open.completed:Add(function(op) raised = raised + 1 end)

local bundle, tex
local runner = Engine.Node("runner"):AddComponent(SampleComponent)
runner:StartRoutine(Engine.ScriptRoutine(function()
    coroutine.yield(open)
    bundle = open.assetBundle
    local load = bundle:LoadAssetAsync("CRATE", Engine.Texture2D)
    coroutine.yield(load)
    tex = load.asset
end))
local deadline = os.time() + 10
while not tex and os.time() < deadline do frames(1) end
assert(tex, "the image loaded")
assert(raised == 1)
assert(tex.width == 8 and tex.height == 4)
local left, right = tex:GetPixel(0, 0), tex:GetPixel(7, 0)
assert(left.r == 1 and left.b == 0 and right.b == 1, tostring(left))

-- The same object twice; the type picks among assets of one name.
assert(bundle:LoadAsset("Crate.png"):GetInstanceID() == tex:GetInstanceID())
local crate = bundle:LoadAsset("crate", Engine.Node)
assert(crate and crate.name == "Crate")
assert(bundle:LoadAsset("crate", Engine.TextAsset) == nil)
assert(bundle:LoadAsset("info").text == "crates hold things\n")
local names = bundle:GetAllAssetNames()
assert(#names == 3 and names[1] == "Crate.json" and names[3] == "info.txt", table.concat(names, ","))
assert(#bundle:LoadAllAssets() == 3)

local copy = Engine.Node.Instantiate(crate)
assert(copy.name == "Crate(Clone)", copy.name)
assert(copy.transform:Find("Lid").localPosition.y == 1)
assert(copy:GetComponent(Engine.Button).interactable == false)

-- Unloaded without its objects: they stay usable, the bundle tests as none.
bundle:Unload(false)
assert(not Engine.Object.IsValid(bundle))
assert(tex.width == 8)

-- From bytes; reading an unfinished request finishes it at once.
local f = io.open(path, "rb")
local bytes = f:read("a")
f:close()
local fromBytes = Engine.AssetBundle.LoadFromMemoryAsync(bytes)
local again = fromBytes.assetBundle
assert(fromBytes.isDone and again)
local text = again:LoadAssetAsync("info")
assert(not text.isDone)
assert(text.asset.text == "crates hold things\n" and text.isDone)
assert(again:LoadAsset("crate", Engine.Texture2D):GetInstanceID() ~= tex:GetInstanceID())
again:Unload(true)
assert(Engine.AssetBundle.LoadFromMemory("junk") == nil)
