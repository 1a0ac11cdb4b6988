-- WAV bytes and audio clips from a script: a clip made here becomes a file and comes back.
local clip = Engine.AudioClip.Create("tone", 4, 2, 8000, false)
assert(clip.samples == 4 and clip.channels == 2 and clip.frequency == 8000)
assert(clip:SetData({0.5, -0.5, 1, -1, 0, 0, 0.25, -0.25}, 0))
local bytes, path = WavUtil.FromAudioClip(clip, true, "recordings")
assert(#bytes == 44 + 16 and bytes:sub(1, 4) == "RIFF" and bytes:sub(37, 40) == "data")
assert(path:match("/recordings/%d%d%d%d%d%d%-%d%d%d%d%d%d%-%d%d%d%.wav$"), path)
local back = WavUtil.ToAudioClip(path)
assert(back.name == "wav" and back.samples == 4 and back.channels == 2)
assert(WavUtil.FromAudioClip(back) == bytes)
local same = WavUtil.ToAudioClip(bytes, 0, "again")
assert(same.name == "again" and same:GetData(2, 1)[2] == -1)
-- Damage is a script error that says what is wrong.
local ok, err = pcall(WavUtil.ToAudioClip, bytes:sub(1, 50), 0, "cut")
assert(not ok and err:find("declared"), err)
assert(WavUtil.ToAudioClip("/etc/passwd") == nil)
-- One second of stereo at 8 kHz: 1 s x 8000 x 2 / 8000.
local tone = Engine.AudioClip.Create("tone", 8000, 2, 8000, false)
assert(WavUtil.BitDepth(tone) == 2 and WavUtil.BitDepth(nil) == 0)
