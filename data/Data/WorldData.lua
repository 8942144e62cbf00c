-- Run once in the world's script state when the world starts.

Print("World scripts started")

-- Called by the world at the end of every simulation tick.
function Update()
end
