-- A lever on a post, 64 x 64. Clicking the lever (zone one, the top of the
-- frame) throws it; the lamp in the box shows whether it is on. Level
-- scripts read the global switched_on.
help_text = "A lever. Click it during the run to throw it."
help_text_header = "Switch"

ObjectData =
{
	MotionModel =
	{
		Motions =
		{
			{ Name = "off", Animations = { { Name = "off", Path = "DATA:Animations/Pieces/switch_off.anim", MinFreq = 1, MaxFreq = 1 } } },
			{ Name = "on", Animations = { { Name = "on", Path = "DATA:Animations/Pieces/switch_on.anim", MinFreq = 1, MaxFreq = 1 } } },
		},
		DefaultAnimation = "off",
	},
	Extensions =
	{
		ClickableExtension =
		{
			use_zone_one = true,
			zone_one_left = 10,
			zone_one_top = 0,
			zone_one_right = 54,
			zone_one_bottom = 38,
		},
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

switched_on = false

-- The lever: "on" is pushed over "off", and popped to throw it back.
function OnClick1()
	local model = this:GetMotionModel()
	if switched_on then
		model:PopMotion()
	else
		model:PushMotion("on", true, false)
	end
	switched_on = not switched_on
end
