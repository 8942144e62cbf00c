-- A bomb, 64 x 64, turning about its centre. Once the run starts its fuse
-- burns for a moment; then it blows up: platforms near it lose a round
-- crater, planks near it break apart, and Zubo, if near, takes a fright.
help_text = "A bomb. Soon after the run starts it blows a hole in the ground."
help_text_header = "Bomb"

ObjectData =
{
	MotionModel =
	{
		Motions =
		{
			{ Name = "idle", Animations = { { Name = "idle", Path = "DATA:Animations/Pieces/bomb.anim", MinFreq = 1, MaxFreq = 1 } } },
		},
		DefaultAnimation = "idle",
	},
	Extensions =
	{
		PhysicsExtension = { mass = 3, restitution = 0.1, static_friction = 0.8, kinetic_friction = 0.5 },
		PositionExtension = { foreground = true, background = false },
		LevelEditorExtension = { rotate_divisions = 0, teleportable = true, blocks_items = true },
	},
}

-- The fuse, in animation frames (the script runs once per frame of its
-- animation); the blast's reach, and how much it frightens Zubo.
fuse_frames = 16
blast_radius = 120
scare_radius = 260
scare_amount = 400

local burnt = 0

function OnInit()
end

function Update()
	if not World_IsSimulating() or not this:GetVisibility() then
		return
	end
	burnt = burnt + 1
	if burnt < fuse_frames then
		return
	end
	local here = this:GetPosition()
	World_CreateEffect("blast", here)
	Sound_CreateSound("crater", false, 100, here)
	World_CreateExplosion(here, blast_radius)
	World_Scare(here, scare_radius, scare_amount)
	this:SetVisibility(false)
	this:KillMe()
end

function OnDestroy()
end
