-- A floating hill of earth: its picture is the surface Zubo walks on, pixel
-- by pixel, and explosions bite craters out of it. The editor offers every
-- picture in DATA:Animations/Platforms/; the meadow is the one it starts with.
-- The frame turns about its centre, like every frame.
help_text = "Solid ground. Zubo walks along its grass; explosions leave craters."
help_text_header = "Platform"

ObjectData =
{
	MotionModel =
	{
		Motions =
		{
			{ Name = "idle", Animations = { { Name = "meadow", Path = "DATA:Animations/Pieces/platform_meadow.anim", MinFreq = 1, MaxFreq = 1 } } },
		},
		DefaultAnimation = "idle",
	},
	Extensions =
	{
		PlatformExtension = { base_image = "DATA:Animations/Platforms/meadow.tga" },
		WalkableExtension = {},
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

