-- The device's format reports: a line per enumeration value in its order, answers from the
-- device, and overridden render-texture formats reported as unsupported.
local function lines(text)
    local out = {}
    assert(text:sub(-1) == "\n", "every line ends with a line feed")
    for line in text:gmatch("([^\n]*)\n") do out[#out + 1] = line end
    return out
end

local rt = lines(DeviceUtil.GetSupportedRenderTextureFormatInfo())
assert(#rt == 10 and rt[1] == "SupportRT.ARGB32,True" and rt[2] == "SupportRT.Depth,True", rt[1])
local blend = DeviceUtil.GetSupportedBlendingOnRenderTextureFormatInfo()
assert(blend:find("BlendingOnRT.ARGB32,True\n", 1, true))
assert(blend:find("BlendingOnRT.Depth,False\n", 1, true), "depth takes no blending")

Engine.Graphics.OverrideFormatSupport(Engine.RenderTextureFormat.ARGBHalf, false)
assert(DeviceUtil.GetSupportedRenderTextureFormatInfo():find("SupportRT.ARGBHalf,False\n", 1, true))
assert(DeviceUtil.GetSupportedBlendingOnRenderTextureFormatInfo():find("BlendingOnRT.ARGBHalf,False\n", 1, true))
Engine.Graphics.OverrideFormatSupport(Engine.RenderTextureFormat.ARGBHalf, true)

local render = lines(DeviceUtil.GetSupportedGraphicsFormatInfo(Engine.FormatUsage.Render))
assert(render[1] == "Render.None,False", render[1])
local sample = DeviceUtil.GetSupportedGraphicsFormatInfo(Engine.FormatUsage.Sample)
local renderText = table.concat(render, "\n") .. "\n"
for _, want in ipairs({ "Render.R8G8B8A8_UNorm,True", "Render.D24_UNorm_S8_UInt,True",
                        "Render.RGB_ETC2_UNorm,False" }) do
    assert(renderText:find(want .. "\n", 1, true), want)
end
assert(sample:find("Sample.RGB_ETC2_UNorm,True\n", 1, true), "ETC2 samples on every ES 3 device")
assert(DeviceUtil.GetSupportedGraphicsFormatInfo(Engine.FormatUsage.Blend):find("Blend.D16_UNorm,False\n", 1, true))

local tex = lines(DeviceUtil.GetSupportedTextureFormatInfo())
assert(tex[1] == "SupportTex.Alpha8,True", tex[1])
assert(DeviceUtil.IsSupportedTextureFormat(Engine.TextureFormat.RGBA32))
assert(DeviceUtil.IsSupportedTextureFormat(Engine.TextureFormat.ETC2_RGBA8))
