-- The sounds of a UI package from a bundle: an .ogg packed beside the package description is an
-- audio clip, which the sound item gives; an item that is no sound gives none.
local function write(path, bytes)
    os.execute("mkdir -p '" .. path:match("(.*)/") .. "'")
    local f = assert(io.open(path, "wb"))
    f:write(bytes)
    f:close()
end
local f = assert(io.open(TEST_DIR .. "/fixtures/audio/tone.ogg", "rb"))
local tone = f:read("a")
f:close()
write("game/Scripts/Agent.lua", "")
write("game/Scripts/Main.lua", "")
write("game/Bundles/ui/common/sfx/click.ogg", tone)
write("game/Bundles/ui/common/common_ui.json", [[{"name": "Common", "items": [
    {"id": "s1", "name": "click", "type": "sound", "file": "sfx/click.ogg"},
    {"id": "c1", "name": "Panel", "type": "component", "size": [10, 10]}]}]])
pack("game", "out")
local bundle = assert(Engine.AssetBundle.LoadFromFile("out/package/ui/common"))
local clip = bundle:LoadAsset("sfx/click.ogg", Engine.AudioClip)
assert(clip and clip.channels == 2 and clip.frequency == 11025 and clip.samples == 2205)
local pkg = assert(UI.Package.AddPackage(bundle))
assert(pkg:GetSound("click") == clip, "the item's clip is the bundle's")
assert(pkg:GetSound("Panel") == nil and pkg:GetSound("nothing") == nil)
UI.Package.RemovePackage("Common")
bundle:Unload(true)
