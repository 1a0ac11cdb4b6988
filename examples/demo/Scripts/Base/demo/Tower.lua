-- A tower from a glTF model in the demo's bundles: loaded and instantiated through the resource
-- loaders, and released when the demo ends.
local Tower = {}

function Tower.Show()
    local loader
    loader = ResourceLoader.LoadInstanceAssetAsync("models", "Tower.gltf", function(tower)
        if not tower then return Demo.log("the tower did not load: %s", tostring(loader.error)) end
        tower.transform.position = Engine.Vector3(0, -0.5, 0)
        Demo.log("model %s with %d part(s)", tower.name, tower.transform.childCount)
    end, nil, Engine.Node, nil, false)
    return loader
end

return Tower
