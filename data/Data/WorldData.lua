-- Run once in the world's script state when the world starts.

Print("World scripts started")

-- Draw sixty frames a second (the world starts with one).
World_SetFPS(60)

-- Called by the world at the end of every simulation tick.
function Update()
end

-- Called when the game pauses and when it runs again (the pause key, the
-- goal box, the win); levels and tools may replace them.
function OnPause()
end

function OnUnpause()
end
