-- A sponge, 40 x 32: light and soft, so suction fans pull it in.
help_text = "A sponge. Suction fans pull it."
help_text_header = "Sponge"

ObjectData =
{
	MotionModel =
	{
		Motions =
		{
			{ Name = "idle", Animations = { { Name = "sponge", Path = "DATA:Animations/Movers/sponge.anim", MinFreq = 1, MaxFreq = 1 } } },
		},
		DefaultAnimation = "idle",
	},
	Extensions =
	{
		SuckableExtension = { tolerance = 0.1 },
		PhysicsExtension = { mass = 1, restitution = 0.3, static_friction = 0.5, kinetic_friction = 0.3 },
		PositionExtension = { foreground = true, background = false },
		LevelEditorExtension = { rotate_divisions = 0, teleportable = true, blocks_items = true },
	},
}

function OnInit()
end

function Update()
end

function OnDestroy()
end
