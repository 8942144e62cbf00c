-- A pill-bug curled into a ball, 48 x 48. It falls until it lands on a
-- surface and then rolls along it: downhill it speeds up, uphill it slows
-- and comes back; off the end it falls again.
help_text = "A rollbug. It rolls down slopes."
help_text_header = "Rollbug"

ObjectData =
{
	MotionModel =
	{
		Motions =
		{
			{ Name = "roll", Animations = { { Name = "roll", Path = "DATA:Animations/Movers/rollbug.anim", MinFreq = 1, MaxFreq = 1 } } },
		},
		DefaultAnimation = "roll",
	},
	Extensions =
	{
		WalkingExtension =
		{
			speed = 0,
			walking_offset = 24,
			collision_offet_x = -15,
			collision_offet_y = 24,
			length = 30,
			min_fall_time = 0.2,
			knockdown_velocity_threshold = 1000000,
			knockdown_anger = 0,
			doesJump = false,
			turnsAround = false,
			useRotation = false,
			isHit = false,
			max_degrees = 50,
		},
		RollingExtension = {},
		PhysicsExtension = { mass = 2, restitution = 0.2, static_friction = 0.1, kinetic_friction = 0.05 },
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
