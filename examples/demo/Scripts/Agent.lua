-- Runs first: the game's own helpers, before Main.
Demo = { started = Engine.Time.realtimeSinceStartup }

function Demo.log(fmt, ...)
    print(string.format("[demo %5.2fs] " .. fmt, Engine.Time.time, ...))
end

-- The error function the launch installs once it succeeds: errors keep their traceback.
function __G_TRACKBACK__(message)
    return debug.traceback(tostring(message), 2)
end

-- The client calls this just before an in-place restart closes the VM.
LuaUtil = {}
function LuaUtil.print_func_ref_by_host()
    Demo.log("restart: the old scripts end")
end
