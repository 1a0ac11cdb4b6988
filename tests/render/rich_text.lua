-- Rich text: an inline image takes its place in the line, a span takes its colour, and the
-- loaders of inline images come from one pool that texts give back to and that can be trimmed.
local H = 180

local function at(x, y)
    return pixel(x, H - 1 - y)
end

local function red(c) return c.r > 0.8 and c.g < 0.2 and c.b < 0.2 end
local function green(c) return c.g > 0.5 and c.r < 0.3 and c.b < 0.3 end
local function white(c) return c.r > 0.5 and c.g > 0.5 and c.b > 0.5 end

-- How many points of a stage rectangle pass the test.
local function count(x0, y0, x1, y1, test)
    local n = 0
    for x = math.floor(x0), math.floor(x1) do
        for y = math.floor(y0), math.floor(y1) do
            if test(at(x, y)) then n = n + 1 end
        end
    end
    return n
end

scenario(function()
    local root = UI.Stage.instance.root
    -- An atlas page whose left half is the sprite "red"; the right half is blue.
    local page = Engine.Texture2D(16, 16)
    for x = 0, 15 do
        for y = 0, 15 do
            page:SetPixel(x, y, x < 8 and Engine.Color(1, 0, 0, 1) or Engine.Color(0, 0, 1, 1))
        end
    end
    page.filterMode = 0
    UI.Package.AddPackageFromText([[{"name": "Rich",
        "sprites": {"r": {"atlas": 0, "rect": [0, 0, 8, 16]}},
        "items": [{"id": "r", "name": "red", "type": "image"}]}]], { page })

    local function make(text, x, y)
        local t = UI.Text()
        t.fontSize = 20
        t.html = true
        t.text = text
        t:SetPosition(x, y)
        root:AddChild(t)
        return t
    end
    local function widthOf(text)
        local t = UI.Text()
        t.fontSize = 20
        t.text = text
        local w = t.width
        t:Dispose()
        return w
    end

    -- The image sits between "AB" and "CD", 24 wide, and pushes "CD" along.
    local left, top = 10, 30
    local t = make("AB<img src='ui://Rich/red' width='24' height='24'/>CD", left, top)
    local ab, cd = widthOf("AB"), widthOf("CD")
    check(t.numInlineImages == 1 and t:GetInlineImage(0).url == "ui://Rich/red", "one inline image")
    check(math.abs(t.width - (ab + 24 + cd)) < 1, "the line holds the image", t.width, ab, cd)
    check(t.height >= 24, "the line is as tall as the image", t.height)
    frames(2)
    local x0 = left + ab
    check(count(x0 + 2, top, x0 + 22, top + t.height, red) > 300, "the image is drawn in place")
    check(count(left, top, x0 - 2, top + t.height, red) == 0, "nothing red before it")
    check(count(x0 + 26, top, left + t.width + 4, top + t.height, red) == 0, "nothing red after it")
    check(count(x0 + 25, top, left + t.width, top + t.height, white) > 10, "CD after the image")
    check(count(left, top, x0 - 1, top + t.height, white) > 10, "AB before the image")
    -- Without html the markup is text.
    local plain = UI.Text()
    plain.fontSize = 20
    plain.text = "AB<img src='ui://Rich/red'/>"
    check(plain.width > ab + 50, "markup shown as text when html is off", plain.width)
    plain:Dispose()

    -- A coloured span, then the text's own colour.
    local s = make("<font color='#00ff00'>HH</font>HH &lt;", left, 100)
    local hh = widthOf("HH")
    frames(2)
    check(count(left, 100, left + hh - 1, 100 + s.height, green) > 10, "the span is green")
    check(count(left + hh + 1, 100, left + s.width, 100 + s.height, green) == 0, "then no green")
    check(count(left + hh + 1, 100, left + s.width, 100 + s.height, white) > 10, "then white")
    check(math.abs(s.width - widthOf("HHHH <")) < 1, "an entity is its character", s.width)
    s:Dispose()

    -- The pool: loaders go back when the text changes or is disposed, and are taken again.
    local pool = UI.HtmlObjectPool
    local spare = pool.count
    local first = t:GetInlineImage(0)
    t.text = "<img src='ui://Rich/red'/><img src='ui://Rich/red'/>"
    check(t.numInlineImages == 2 and pool.count == spare, "one loader back, two taken", pool.count)
    check(t:GetInlineImage(0) == first, "the spare loader is taken again")
    t.text = "no images"
    check(pool.count == spare + 2 and first.url == "", "both back, empty", pool.count, first.url)
    local u = make("<img src='ui://Rich/red'/>", 200, 10)
    local held = u:GetInlineImage(0)
    check(pool.count == spare + 1, "taken from the pool", pool.count)
    u:Dispose()
    check(pool.count == spare + 2 and held.url == "", "back when the text is disposed", pool.count)
    UiToolkitUtil.ClearHtmlObjectPool(1)
    check(pool.count == 1, "trimmed to one", pool.count)
    UiToolkitUtil.ClearHtmlObjectPool(0)
    check(pool.count == 0 and held.isDisposed, "trimmed to none, spares disposed")
    t:Dispose()
    check(pool.count == 0, "a text without images gives nothing back")
end)
