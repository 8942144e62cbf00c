-- A red apple, 64 x 64, turning about its centre. Zubo eats it in every
-- mood and is the happier for it.
help_text = "An apple. Zubo eats it in any mood, and it cheers Zubo up."
help_text_header = "Apple"

ObjectData =
{
	MotionModel =
	{
		Motions =
		{
			{ Name = "idle", Animations = { { Name = "idle", Path = "DATA:Animations/Food/apple.anim", MinFreq = 1, MaxFreq = 1 } } },
		},
		DefaultAnimation = "idle",
	},
	Extensions =
	{
		PhysicsExtension = { mass = 0, restitution = 0.2, static_friction = 0.6, kinetic_friction = 0.4 },
		PositionExtension = { foreground = true, background = false },
		LevelEditorExtension = { rotate_divisions = 0, teleportable = true, blocks_items = true },
		EdibleExtension =
		{
			eaten_by_whale = false,
			eaten_by_happy = true,
			eaten_by_scared = true,
			eaten_by_angry = true,
			emotion_name = "happy",
			emotion_value = 600,
		},
	},
}

-- A fixed piece: it stays where it was placed, so that Zubo bites it
-- rather than pushing it along.
function OnInit()
	this:EnablePhysics(false)
end

function Update()
end

function OnDestroy()
end
