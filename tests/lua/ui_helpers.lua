-- The UI property store fed by package components, the toolkit facade, the curve flight and the
-- string and name helpers.
local pm = UIPropertyManager.instance
ResourceManager.instance:Initialize()

-- A component whose custom properties name missing children, a child panel with a missing
-- grandchild, a child image (no component) in the middle of a path, and a present text.
local desc = [[{"name": "Props", "items": [
  {"id": "p1", "name": "Panel", "type": "component", "size": [100, 50],
   "children": [{"type": "component", "name": "a", "src": "p2"},
                {"type": "image", "name": "pic"},
                {"type": "text", "name": "label", "text": "old"}],
   "props": [{"target": "x", "id": 5, "value": "on self"},
             {"target": "a.b", "id": 0, "value": "on a"},
             {"target": "pic.deep", "id": 0, "value": "stops at pic"},
             {"target": "label", "id": 0, "value": "new"}]},
  {"id": "p2", "name": "Inner", "type": "component", "size": [10, 10]}]}]]
local pkg = UI.Package.AddPackageFromText(desc, {})
local panel = pkg:CreateObject("Panel")
assert(pm:GetProperty(panel, "x") == "on self")
local a = panel:GetChild("a")
assert(pm:GetProperty(a, "b") == "on a")
assert(pm:GetProperty(panel, "pic") == "stops at pic", "a child that is no component ends the walk")
assert(panel:GetChild("label").text == "new")
assert(pm:GetProperty(panel, "label") == nil)

-- Replacing and keeping, switches, and disposal.
pm:AddProperty("m", "k", "1", true)
pm:AddProperty("m", "k", "2", false)
assert(pm:GetProperty("m", "k") == "1")
pm:RegisterUiObject(panel, "x", "again")
assert(pm:GetProperty(panel, "x") == "again")
pm.IsEnabled = false
pm:RegisterUiObject(panel, "y", "no")
assert(pm:GetProperty(panel, "y") == nil and pm:HasProperty("m", "k"))
pm.IsEnabled = true
pm.IsUseId = true
assert(pm:GetProperty(panel, "x") == nil, "the other key finds nothing")
pm.IsUseId = false
local aKey = pm:GetMasterKey(a)
panel:Dispose()
assert(pm:GetProperty(aKey, "b") == nil and not pm:HasProperty(pm:GetMasterKey(panel), "x"))
UI.Package.RemovePackage("Props")

-- The toolkit facade.
UiToolkitUtil.SetStageOnKeyDown(function() end)
local seen = 0
UiToolkitUtil.SetStageOnKeyDown(function(e) seen = seen + e.keyCode end)
UI.Stage.instance:InjectKey(7)
frames(1)
assert(seen == 7, "only the second key listener")
local layer = UiToolkitUtil.CreateLayerObject(10, "Layer")
assert(layer.name == "Layer" and layer.sortingOrder == 10)
frames(1)
local w, h = UiToolkitUtil.GetStageWidthAndHeight()
assert(layer.width == w and layer.height == h and w > 0, "a layer takes the root's size")
UiToolkitUtil.ClearStage()
assert(layer.isDisposed)

-- Curves: 2 + 0 + 15 points for 100 units across; 15 for 49 and 49; a vertical line keeps its
-- control point on the line.
assert(#BezierUtils.GetBeizerList(Engine.Vector3(0, 0, 0), Engine.Vector3(50, 1, 0),
                                  Engine.Vector3(100, 0, 0)) == 17)
assert(#BezierUtils.GetBeizerList(Engine.Vector3(0, 0, 0), Engine.Vector3(1, 1, 0),
                                  Engine.Vector3(49, 49, 0)) == 15)
local c = BezierUtils.GetControlPoint(Engine.Vector3(0, 0, 0), Engine.Vector3(0, 10, 0), 2)
assert(c.x == 0 and math.abs(c.y - 7) < 1e-5, tostring(c))
local up = BezierUtils.GetControlPoint(Engine.Vector3(0, 0, 0), Engine.Vector3(-10, 0, 0), 2)
assert(up.y > 1.9, "the control point lies above either way " .. tostring(up))
local flier = Engine.Node("flier")
local move = BezierUtils.AddComp(flier)
move:SetEndPos(100, 0, 0, 0)
frames(1)
assert(move.isMove)
local n = move.remainingPoints
frames(n + 1)
assert(not move.isMove and flier.transform.position.x == 100, tostring(flier.transform.position))

-- Strings and names.
assert(PublicUtil.StringReplace("a-b-c", "-", "+") == "a+b+c")
assert(not pcall(PublicUtil.StringReplace, "abc", "", "x"), "an empty pattern raises")
assert(PublicUtil.RandomChineseName(0) == "")
local name = PublicUtil.RandomChineseName(5)
assert(utf8.len(name) == 5)
for _, cp in utf8.codes(name) do assert(cp >= 0x4E00 and cp <= 0x9FA4) end
local outer = UI.Panel()
outer.name = "outer"
local inner = UI.Text()
inner.name = "{x}"
outer:AddChild(inner)
assert(PublicUtil.GetUiComponentUniquePath(inner) == "outer/{x}")
assert(PublicUtil.GetUiComponentUniquePath(nil) == nil)
local tagged = Engine.Node("tagged")
tagged.tag = "Untagged"
PublicUtil.SetRigidBodyEnabled(tagged, false)
assert(tagged.tag == "Untagged")
assert(PublicUtil.GetProcessAmount() >= 1)
