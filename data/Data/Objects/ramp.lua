-- A stone wedge, 128 x 64, rising to the right; flip it to make it rise to
-- the left.
help_text = "A stone ramp. Flip it to turn it the other way."
help_text_header = "Ramp"

ObjectData =
{
	MotionModel =
	{
		Motions =
		{
			{ Name = "idle", Animations = { { Name = "ramp", Path = "DATA:Animations/Pieces/ramp.anim", MinFreq = 1, MaxFreq = 1 } } },
		},
		DefaultAnimation = "idle",
	},
	Extensions =
	{
		FlippableExtension = {},
		PhysicsExtension = { mass = 0, restitution = 0.1, static_friction = 0.8, kinetic_friction = 0.5 },
		PositionExtension = { foreground = true, background = false },
		LevelEditorExtension = { rotate_divisions = 0, teleportable = false, blocks_items = true },
	},
}

-- A fixed piece: it stays where it was placed, and things collide with it.
function OnInit()
	this:EnablePhysics(false)
end

function Update()
end

function OnDestroy()
end

