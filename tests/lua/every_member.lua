-- Walks every exported class and member and calls it with nil, wrong types and a destroyed
-- object: each call either works or raises a Lua error. It finds the members by itself, so it
-- covers classes added later. Members that end the process or start programs are skipped.
local skip = { Quit = true, OpenUrl = true, Restart = true, OpenClient = true, ExecuteLine = true,
    QuitGame = true, RelaunchGame = true, OpenURL = true, RunFile = true, Execute = true,
    InitCrashReporter = true }

local function isclass(t)
    local mt = type(t) == "table" and getmetatable(t)
    return mt and type(mt.__name) == "string" and mt.__name:sub(1, 6) == "class "
end

local classes = {}
local function collect(tbl, seen)
    for k, v in pairs(tbl) do
        if type(v) == "table" and not seen[v] then
            seen[v] = true
            if isclass(v) then classes[#classes + 1] = v end
            if k == "Engine" or k == "UI" or isclass(v) then collect(v, seen) end
        end
    end
end
collect(_G, {})
assert(#classes > 10, "too few classes found: " .. #classes)

local dead = Engine.Node("dead")
Engine.Object.DestroyImmediate(dead)
local argsets = {
    {}, { nil }, { {} }, { dead }, { "x", 1.5 }, { 1e300, -1 }, { true, false, "" },
    { Engine.Vector3(1, 2, 3) }, { function() end },
}

local function try(f, ...)
    local ok, err = pcall(f, ...)
    if not ok then assert(type(err) == "string", "an error that is no text") end
end

local calls = 0
for _, cls in ipairs(classes) do
    local holder = Engine.Node("holder")
    -- static members and the constructor
    for name, f in pairs(cls) do
        if type(f) == "function" and not skip[name] then
            for _, a in ipairs(argsets) do try(f, table.unpack(a)); calls = calls + 1 end
        end
    end
    for _, a in ipairs(argsets) do try(cls, table.unpack(a)) end
    -- an instance: a component on a fresh node, or whatever the constructor makes
    local ok, obj = pcall(function() return holder:AddComponent(cls) end)
    if not ok or obj == nil then ok, obj = pcall(cls) end
    if ok and type(obj) == "userdata" then
        local mt = getmetatable(obj)
        for name, f in pairs(mt.__methods or {}) do
            if not skip[name] then
                for _, a in ipairs(argsets) do try(f, obj, table.unpack(a)); calls = calls + 1 end
                try(f, dead)
                try(f, nil)
            end
        end
        for name in pairs(mt.__accessors or {}) do
            try(function() return obj[name] end)
            for _, a in ipairs(argsets) do try(function() obj[name] = a[1] end) end
        end
    end
    frames(1)
    Engine.Object.DestroyImmediate(holder)
end
assert(calls > 100, "too few calls: " .. calls)
