-- Brings the game up to what the download host offers. The host's resource list replaces the
-- downloaded one, and every launch file it names that neither the update directory nor the
-- package holds (a changed script pack: files are stored under the MD5 of their content) is
-- downloaded. Bundles and files of later scenes are fetched by the loaders when first asked for.
local Updater = {}

-- The names a script pack may have, each also with the language after "_".
local function packNames(language)
    local names = {}
    for _, kind in ipairs({ "s", "u" }) do
        for i = 0, 9 do
            names[#names + 1] = kind .. i
            names[#names + 1] = kind .. i .. "_" .. string.lower(language)
        end
    end
    return names
end

-- One download into the update directory; done(error) gets nil on success.
local function fetch(path, savePath, md5, size, done)
    local task = DownloadHelper.DownloadFileFromLua(path, savePath, md5, size, 30, true, function(result)
        local err = result.error
        done((err and err ~= "") and tostring(err) or nil)
    end)
    if not task then done("cant_start_downloading") end
    return task
end

-- Runs as a routine. progress(fraction) follows the download; the result is the number of
-- files brought in (0: already up to date), or nil and the reason when the update failed, in
-- which case the installed files are in force again.
function Updater.Run(host, progress)
    local book = ResourceFileBook.instance
    local language = GameManager.instance.language
    DownloadHelper.AddDownloadHost(host)

    -- The book learns what earlier updates left in the update directory.
    local scanned = false
    book:ScanUpdateResListAsync(function() scanned = true end)
    while not scanned do coroutine.yield(nil) end

    local list = "ResList/" .. string.lower(language) .. "_" .. book:GetSupportTextureFormat()
    local finished, failure = false, nil
    fetch(list, list, "", 0, function(err) finished, failure = true, err end)
    while not finished do coroutine.yield(nil) end
    if failure then return nil, "the host's list: " .. failure end
    -- A list cut short on the way does not read: it goes, and the installed one is in force.
    local read, why = pcall(book.LoadAllResourceMap, book, true)
    if not read then
        os.remove(DownloadHelper.fileSaveRoot .. list)
        book:LoadAllResourceMap(true)
        return nil, "the host's list: " .. tostring(why)
    end

    local wanted, total = {}, 0
    for _, name in ipairs(packNames(language)) do
        local md5Path, md5, size = book:GetFileMd5PathAndSize(name)
        if md5Path ~= "" and not book:IsResourceExist(name) then
            wanted[#wanted + 1] = { path = md5Path, md5 = md5, size = size }
            total = total + size
        end
    end

    local got = 0
    for _, file in ipairs(wanted) do
        finished = false
        local task = fetch(file.path, file.path, file.md5, file.size, function(err)
            finished, failure = true, err
        end)
        while not finished do
            progress((got + file.size * (task and task.progress or 0)) / math.max(total, 1))
            coroutine.yield(nil)
        end
        if failure then break end
        book:Add(file.path)
        got = got + file.size
    end
    progress(1)

    -- With a launch file missing, this deletes the downloaded ones and the host's list, so that
    -- the next start runs the installed scripts.
    if not Validator.ValidateLanguage(language, true) then
        book:LoadAllResourceMap(true)
        return nil, failure or "a launch file is missing"
    end
    return #wanted
end

return Updater
