-- A plain class is called, patched, unpatched and copied through its generated bindings alone.
local node = Engine.Node("holder")
local s = node:AddComponent(SampleComponent)

-- field, property, overloads, out and by-reference arguments, static method
assert(s.count == 3)
s.count = 7
assert(s.count == 7)
s.speed = 2.5
assert(s.speed == 2.5)
assert(s:Describe(4) == "n=4")
assert(s:Describe("x") == "s=x")
local ok, v = s:TryParse("42")
assert(ok == true and v == 42)
ok = s:TryParse("4x")
assert(ok == false)
assert(s:Scale(3, 2) == 6)
assert(SampleComponent.Twice(21) == 42)

-- wrong arguments name the class, the member, the position and the type wanted
local good, err = pcall(s.Describe, s, {})
assert(not good and err:find("SampleComponent.Describe"), err)
good, err = pcall(s.TryParse, 5)
assert(not good and err:find("bad self"), err)
good, err = pcall(function() s.count = "many" end)
assert(not good and err:find("#1") and err:find("number expected"), err)

-- a patch replaces a private method, also when C++ calls it; nil takes it off
assert(s:Bump() == 1)
hotpatch(SampleComponent, "Step", function(self, by)
    assert(self == s)
    return by * 100
end)
assert(s:Bump() == 101)
hotpatch(SampleComponent, "Step", nil)
assert(s:Bump() == 102)

-- a property's accessors and one overload by its parameter count
hotpatch(SampleComponent, "get_speed", function(self) return 9 end)
assert(s.speed == 9)
hotpatch(SampleComponent, "get_speed", nil)
assert(s.speed == 2.5)
hotpatch(SampleComponent, "Describe", function(self, n) return "patched" end, 1)
assert(s:Describe(1) == "patched" and s:Describe("a") == "patched")
hotpatch(SampleComponent, "Describe", nil)
good, err = pcall(hotpatch, SampleComponent, "NoSuchMethod", function() end)
assert(not good and err:find("NoSuchMethod"), err)

-- out results from a patch come back to the caller
hotpatch(SampleComponent, "TryParse", function(self, text) return true, 77 end)
ok, v = s:TryParse("zz")
assert(ok and v == 77)
hotpatch(SampleComponent, "TryParse", nil)

-- a copy is deep, remaps references inside the tree and appends (Clone)
local child = Engine.Node("child")
child.transform:SetParent(node.transform)
s.target = child
local copy = Engine.Node.Instantiate(node)
assert(copy.name == "holder(Clone)", tostring(copy.name))
local cs = copy:GetComponent(SampleComponent)
-- public fields are stored and copied; private state starts fresh
assert(cs ~= s and cs.count == 7 and cs.speed == 1)
assert(cs.target ~= child and cs.target == copy.transform:Find("child").node)

-- a destroyed object is refused
Engine.Object.DestroyImmediate(copy)
good, err = pcall(function() return cs.count end)
assert(not good and err:find("destroyed"), err)
assert(not Engine.Object.IsValid(copy))

-- Values with an operator== compare by value; other handles by the object they hold.
assert(Engine.Vector3(1, 2, 3) == Engine.Vector3(1, 2, 3))
assert(Engine.Quaternion(0, 0, 0, 1) ~= Engine.Quaternion(0, 0, 1, 0))
local someNode = Engine.Node("same")
assert(someNode == Engine.Node.Find("same") and someNode ~= Engine.Node("other"))
