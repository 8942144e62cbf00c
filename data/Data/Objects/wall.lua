-- A column of stone blocks, 64 x 256. Walkers turn away from it and can
-- walk along its top.
help_text = "A stone wall. Nothing walks through it."
help_text_header = "Wall"

ObjectData =
{
	MotionModel =
	{
		Motions =
		{
			{ Name = "idle", Animations = { { Name = "wall", Path = "DATA:Animations/Pieces/wall.anim", MinFreq = 1, MaxFreq = 1 } } },
		},
		DefaultAnimation = "idle",
	},
	Extensions =
	{
		WallExtension = { posx = 0, posy = 0 },
		WalkableExtension = {},
		PhysicsExtension = { mass = 0, restitution = 0.1, static_friction = 0.8, kinetic_friction = 0.5 },
		PositionExtension = { foreground = true, background = false },
		LevelEditorExtension = { rotate_divisions = 4, teleportable = false, blocks_items = true },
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

