-- A little bird, 64 x 48, that flies straight across the level at a steady
-- speed, holding its height; it turns back when it bumps into something
-- ahead. Flip it to send it right instead of left.
help_text = "A bird. It flies straight on and turns when it bumps into something."
help_text_header = "Bird"

ObjectData =
{
	MotionModel =
	{
		Motions =
		{
			{ Name = "fly", Animations = { { Name = "fly", Path = "DATA:Animations/Movers/bird.anim", MinFreq = 1, MaxFreq = 1 } } },
		},
		DefaultAnimation = "fly",
	},
	Extensions =
	{
		FlyingExtension = { speed = 2, flip_when_collide = true },
		-- Its wings carry its weight.
		InternalForceExtension = { counteractGravityPercent = 1 },
		FlippableExtension = {},
		PhysicsExtension = { mass = 1, restitution = 0.2, static_friction = 0.2, kinetic_friction = 0.1 },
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
