-- A fish, 64 x 64, turning about its centre. Only the whale eats it;
-- Zubo leaves it alone.
help_text = "A fish. Only the whale eats it."
help_text_header = "Fish"

ObjectData =
{
	MotionModel =
	{
		Motions =
		{
			{ Name = "idle", Animations = { { Name = "idle", Path = "DATA:Animations/Food/fish.anim", MinFreq = 1, MaxFreq = 1 } } },
		},
		DefaultAnimation = "idle",
	},
	Extensions =
	{
		PhysicsExtension = { mass = 1, restitution = 0.2, static_friction = 0.6, kinetic_friction = 0.4 },
		PositionExtension = { foreground = true, background = false },
		LevelEditorExtension = { rotate_divisions = 0, teleportable = true, blocks_items = true },
		EdibleExtension =
		{
			eaten_by_whale = true,
			eaten_by_happy = false,
			eaten_by_scared = false,
			eaten_by_angry = false,
			emotion_name = "happy",
			emotion_value = 0,
		},
	},
}

-- It falls and rolls like any loose thing.
function OnInit()
end

function Update()
end

function OnDestroy()
end
