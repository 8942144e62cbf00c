-- An iron girder, 64 x 32 per tile, that hooks hang from: each hook rides
-- 40 units below the rail's line, anywhere along its tiles. Stretch it to
-- make a longer rail; walkers walk on its top.
help_text = "A rail. Hang hooks on it."
help_text_header = "Rail"

ObjectData =
{
	MotionModel =
	{
		Motions =
		{
			{ Name = "idle", Animations = { { Name = "rail", Path = "DATA:Animations/Movers/rail.anim", MinFreq = 1, MaxFreq = 1 } } },
		},
		DefaultAnimation = "idle",
	},
	Extensions =
	{
		CanHaveThingsAttachedExtension = { shape = "line", y_radius = -40, multiple = true },
		StretchingExtension = { max_tiles = 8, explodable = false, edge_anim = "none" },
		WalkableExtension = {},
		PhysicsExtension = { mass = 0, restitution = 0.1, static_friction = 0.6, kinetic_friction = 0.3 },
		PositionExtension = { foreground = true, background = false },
		LevelEditorExtension = { rotate_divisions = 16, stretchable = true, teleportable = false, blocks_items = true },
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
