-- Runs first: the game's own helpers, before Main.
Demo = { started = Engine.Time.realtimeSinceStartup }

function Demo.log(fmt, ...)
    print(string.format("[demo %5.2fs] " .. fmt, Engine.Time.time, ...))
end
