-- A tower from a glTF model in the demo's bundles: loaded and instantiated through the resource
-- loaders.
local Tower = {}

-- The tower stands at pos.
function Tower.Show(pos)
    local loader
    loader = ResourceLoader.LoadInstanceAssetAsync("models", "Tower.gltf", function(tower)
        if not tower then return Demo.log("the tower did not load: %s", tostring(loader.error)) end
        tower.transform.position = pos
        Demo.log("model %s with %d part(s)", tower.name, tower.transform.childCount)
    end, nil, Engine.Node, nil, false)
    return loader
end

return Tower
