-- A lamp post, 64 x 128, whose lantern carries a warm light (set up while
-- the level is built or edited; it stays as it is during a run).
help_text = "A lamp. Its light wakes what sleeps in the dark."
help_text_header = "Lamp"

ObjectData =
{
	MotionModel =
	{
		Motions =
		{
			{ Name = "idle", Animations = { { Name = "glow", Path = "DATA:Animations/Pieces/lamp.anim", MinFreq = 1, MaxFreq = 1 } } },
		},
		DefaultAnimation = "idle",
	},
	Extensions =
	{
		LightingExtension = { light_enabled = true, red = 255, green = 214, blue = 140, outer_radius = 320, inner_radius = 90 },
		PhysicsExtension = { mass = 0, restitution = 0.1, static_friction = 0.6, kinetic_friction = 0.3 },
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

