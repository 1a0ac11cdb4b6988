-- A short cutscene built from script: a timeline whose dialogue line and quick-time event
-- arrive on the bus, the quick-time slowing the game down while it lasts.
local Cutscene = {}

-- Plays on the actor node; says(line) is called for each dialogue line. Returns the function
-- that takes the cutscene's listeners off the bus and gives time back its normal pace.
function Cutscene.Play(actor, says)
    local listeners = {}
    local function listen(type, fn)
        Dispatcher.Instance:AddListener(type, fn)
        listeners[#listeners + 1] = { type, fn }
    end
    local timeline = Engine.TimelineAsset()
    local talk = TimelineSignalTrack()
    local line = TimelineSignalClip()
    line.templateBehaviour.timelineSignalType = TimelineSignalType.Dialogue
    line.templateBehaviour.argValue, line.templateBehaviour.idValue = "The fire answers.", 1
    talk:CreateClip(line, 0.2, 1)
    local slow = TimelineTimeScaleTrack()
    local qte = TimelineTimeScaleClip()
    qte.templateBehaviour.toggleQte, qte.templateBehaviour.qteIndex = true, 1
    qte.templateBehaviour.curve = Engine.AnimationCurve.Linear(0, 1, 1, 0.3)
    slow:CreateClip(qte, 0.8, 0.6)
    timeline.tracks = { talk, slow }
    local director = actor:AddComponent(Engine.PlayableDirector)
    listen(TimelineSignalType.Dialogue, function(m)
        Demo.log("cutscene says: %s", m.Params[1])
        if says then says(m.Params[1]) end
    end)
    listen(TimelineSignalType.DialogueStop, function() Demo.log("cutscene: line over") end)
    listen(TimelineSignalType.Qte, function(m)
        Demo.log("cutscene: quick-time %d for %.1f s", m.Params[1], m.Params[4])
    end)
    listen(TimelineSignalType.TimeScale, function(m) Engine.Time.timeScale = m.Params[1] end)
    listen(TimelineSignalType.QteStop, function()
        Demo.log("cutscene: quick-time over, time scale %.1f", Engine.Time.timeScale)
    end)
    director:Play(timeline)
    return function()
        for _, l in ipairs(listeners) do Dispatcher.Instance:RemoveListener(l[1], l[2]) end
        Engine.Time.timeScale = 1
    end
end

return Cutscene
