-- Run once in the world's script state when the world starts.

Print("World scripts started")

-- Draw sixty frames a second (the world starts with one).
World_SetFPS(60)

-- Called by the world at the end of every simulation tick.
function Update()
end
