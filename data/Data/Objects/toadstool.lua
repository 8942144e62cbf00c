-- A grey toadstool, 64 x 64, turning about its centre. Only a happy Zubo
-- eats it, and it scares Zubo.
help_text = "A grey toadstool. Only a happy Zubo dares to eat it, and it gives Zubo a fright."
help_text_header = "Toadstool"

ObjectData =
{
	MotionModel =
	{
		Motions =
		{
			{ Name = "idle", Animations = { { Name = "idle", Path = "DATA:Animations/Food/toadstool.anim", MinFreq = 1, MaxFreq = 1 } } },
		},
		DefaultAnimation = "idle",
	},
	Extensions =
	{
		PhysicsExtension = { mass = 0, restitution = 0.2, static_friction = 0.6, kinetic_friction = 0.4 },
		PositionExtension = { foreground = true, background = false },
		LevelEditorExtension = { rotate_divisions = 0, teleportable = true, blocks_items = true },
		EdibleExtension =
		{
			eaten_by_whale = false,
			eaten_by_happy = true,
			eaten_by_scared = false,
			eaten_by_angry = false,
			emotion_name = "scared",
			emotion_value = 1200,
		},
	},
}

-- A fixed piece: it stays where it was placed, so that Zubo bites it
-- rather than pushing it along.
function OnInit()
	this:EnablePhysics(false)
end

function Update()
end

function OnDestroy()
end
