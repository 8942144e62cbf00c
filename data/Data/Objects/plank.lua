-- A wooden plank of several 64 x 32 tiles. The editor stretches it up to
-- max_tiles; an explosion breaks it into pieces. Walkers walk along the top
-- edge of the frame, where the board begins.
help_text = "A plank to walk on. Stretch it to bridge a gap; explosions break it."
help_text_header = "Plank"

ObjectData =
{
	MotionModel =
	{
		Motions =
		{
			{ Name = "idle", Animations = { { Name = "plank", Path = "DATA:Animations/Pieces/plank.anim", MinFreq = 1, MaxFreq = 1 } } },
		},
		DefaultAnimation = "idle",
	},
	Extensions =
	{
		StretchingExtension = { max_tiles = 8, explodable = true, edge_anim = "DATA:Animations/Pieces/plank_edge.anim" },
		WalkableExtension = {},
		PhysicsExtension = { mass = 0, restitution = 0.2, static_friction = 0.7, kinetic_friction = 0.4 },
		PositionExtension = { foreground = true, background = false },
		LevelEditorExtension = { rotate_divisions = 16, stretchable = true, teleportable = false, blocks_items = true },
	},
}

-- A whole plank stays where it was placed; the pieces an explosion breaks
-- off (the game sets broken_off in their scripts) fall.
function OnInit()
	if not broken_off then
		this:EnablePhysics(false)
	end
end

function Update()
end

function OnDestroy()
end

