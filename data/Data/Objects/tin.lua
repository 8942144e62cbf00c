-- A tin can, 64 x 64, turning about its centre. Puffbot knocks it out of
-- the level when it runs into it.
help_text = "A tin can. Puffbot thwacks it out of the way."
help_text_header = "Tin can"

ObjectData =
{
	MotionModel =
	{
		Motions =
		{
			{ Name = "idle", Animations = { { Name = "idle", Path = "DATA:Animations/Food/tin.anim", MinFreq = 1, MaxFreq = 1 } } },
		},
		DefaultAnimation = "idle",
	},
	Extensions =
	{
		PhysicsExtension = { mass = 2, restitution = 0.1, static_friction = 0.7, kinetic_friction = 0.4 },
		PositionExtension = { foreground = true, background = false },
		LevelEditorExtension = { rotate_divisions = 0, teleportable = true, blocks_items = true },
		ThwackableExtension = { thwacked_by_puffbot = true },
	},
}

function OnInit()
end

function Update()
end

function OnDestroy()
end
