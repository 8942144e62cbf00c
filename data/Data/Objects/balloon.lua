-- A balloon on a string, 48 x 96, that pulls upwards a little more than
-- its weight: left alone it rises slowly; what it bumps into it pushes.
help_text = "A balloon. It floats up."
help_text_header = "Balloon"

ObjectData =
{
	MotionModel =
	{
		Motions =
		{
			{ Name = "float", Animations = { { Name = "float", Path = "DATA:Animations/Movers/balloon.anim", MinFreq = 1, MaxFreq = 1 } } },
		},
		DefaultAnimation = "float",
	},
	Extensions =
	{
		InternalForceExtension = { counteractGravityPercent = 1.25 },
		PhysicsExtension = { mass = 1, restitution = 0.4, static_friction = 0.2, kinetic_friction = 0.1 },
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
