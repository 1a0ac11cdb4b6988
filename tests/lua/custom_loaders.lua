-- Asset requests served by custom load functions: loadAsyncFunc runs like loadAsyncFunc2, which
-- wins when both are set; a function that raises is logged and the load still ends.
local managers = Engine.Node("managers")
managers:AddComponent(Timer)
managers:AddComponent(ResourceLoader)

local function routine(label)
  return function(path, done)
    return Engine.ScriptRoutine(function()
      coroutine.yield()
      done(Engine.TextAsset(label .. " " .. path))
    end)
  end
end
local cases = {
  {field = {loadAsyncFunc = routine("one")}, want = "one a"},
  {field = {loadAsyncFunc2 = routine("two")}, want = "two b"},
  {field = {loadAsyncFunc = routine("loser"), loadAsyncFunc2 = routine("winner")}, want = "winner c"},
  {field = {loadFunc = function(path) error("broken " .. path) end}, want = nil},
  {field = {loadAsyncFunc2 = function(path, done) error("broken too") end}, want = nil},
}
local got, loaders = {}, {}
for i, case in ipairs(cases) do
  local custom = CustomLoaderCollection()
  for k, v in pairs(case.field) do custom[k] = v end
  local name = string.char(string.byte("a") + i - 1)
  got[i] = false
  loaders[i] = ResourceLoader.LoadAssetAsync("custom", name, function(obj)
    got[i] = obj and obj.text or "nil"
  end, nil, custom, Engine.TextAsset, false)
  assert(not loaders[i].isCompleted, "a custom load never ends inside the request")
end
frames(5)
for i, case in ipairs(cases) do
  assert(got[i] == (case.want or "nil"), "case " .. i .. ": " .. tostring(got[i]))
  assert(loaders[i].isCompleted)
  ResourceLoader.DestroyLoader(loaders[i])
end
LoaderCache.ForceGcCollect()
assert(loaders[1].isDisposed)
LoaderCache.ClearCaches()
