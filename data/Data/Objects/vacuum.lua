-- A suction fan, 64 x 64, its mouth to the left (flip it to face right).
-- During a run it pulls every suckable thing in front of it, within reach
-- and not far above or below its mouth, towards the mouth; a thing it has
-- just pulled is left alone for its "tolerance" before the next tug.
help_text = "A suction fan. It pulls sponges and other light things towards it."
help_text_header = "Suction fan"

ObjectData =
{
	MotionModel =
	{
		Motions =
		{
			{ Name = "spin", Animations = { { Name = "spin", Path = "DATA:Animations/Movers/vacuum.anim", MinFreq = 1, MaxFreq = 1 } } },
		},
		DefaultAnimation = "spin",
	},
	Extensions =
	{
		FlippableExtension = {},
		PhysicsExtension = { mass = 0, restitution = 0.1, static_friction = 0.6, kinetic_friction = 0.3 },
		PositionExtension = { foreground = true, background = false },
		LevelEditorExtension = { rotate_divisions = 0, teleportable = false, blocks_items = true },
	},
}

-- How far it reaches in front, how far above and below its mouth, and
-- how hard one tug is (an acceleration in units per second squared for one
-- step, towards the mouth; gravity at 50 is 500).
reach = 360
band = 70
tug = 800

-- A fixed piece: it stays where it was placed, and things collide with it.
function OnInit()
	this:EnablePhysics(false)
end

function Update()
	if not World_IsSimulating() then
		return
	end
	local here = this:GetPosition()
	-- Its mouth is on the left, or on the right when flipped.
	local ahead = -1
	if this:GetFlipped() then
		ahead = 1
	end
	local mouth_x = here.x + ahead * 30
	-- Only what it may pull now: suckable, visible, not pulled within its
	-- tolerance, in front of the mouth within reach and the band.
	for thing in World_GetSuckables(mouth_x, here.y - band, mouth_x + ahead * reach, here.y + band) do
		local at = thing:GetPosition()
		local dx = at.x - mouth_x
		local dy = here.y - at.y
		local length = math.sqrt(dx * dx + dy * dy)
		if length > 1 then
			thing:ApplyImpulse(Vector2(-dx / length * tug, dy / length * tug))
		end
		thing:GetSuckableExtension():SetSucked()
	end
end

function OnDestroy()
end
