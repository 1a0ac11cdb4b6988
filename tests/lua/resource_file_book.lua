-- The book through its Lua face: marks, storage paths and the asynchronous scan.
local book = ResourceFileBook.instance
assert(book == ResourceFileBook.instance, "one book")
assert(book.FileListName == "AssetOptimize/ttttt")

book:Add("GameAssets/ab/abcd")
assert(book:IsResourceExist("GameAssets/ab/abcd"))
assert(book:IsResourceExistGame("GameAssets/ab/abcd"))
book:Remove("GameAssets/ab/abcd")
assert(not book:IsResourceExist("GameAssets/ab/abcd"))
assert(book:GetResType("nothing") == EResType.NORMAL_RES)
local md5path, md5, size = book:GetFileMd5PathAndSize("nothing")
assert(md5path == "" and md5 == "" and size == -1)

local bytes = ResourceFileBook.ConfusedDecodeWithKey("abcdefg", 0x01020304)
assert(bytes ~= "abcdefg" and bytes:sub(5) == "efg")
assert(ResourceFileBook.ConfusedDecodeWithKey(bytes, 0x01020304) == "abcdefg")

local called = 0
book:ScanUpdateResListAsync(function() called = called + 1 end)
local started = os.clock()
while called == 0 and os.clock() - started < 10 do frames(1) end
frames(2)
assert(called == 1, "the scan callback runs once")
book:Destroy()
