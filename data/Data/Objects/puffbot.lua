-- Puffbot, the robot walker. It patrols: at an edge it winds up as for a
-- jump and turns back. When something it may thwack is in front of it, it
-- plays "thwack" and the spring glove strikes during frames 5 to 8.
-- Frames are 128 x 128 and turn about their centre; the feet are 64 units
-- below the position.
help_text = "Puffbot marches back and forth and thwacks whatever gets in its way."
help_text_header = "Puffbot"

local function motion(name, file)
	return { Name = name, Animations = { { Name = name, Path = "DATA:Animations/Puffbot/" .. file .. ".anim", MinFreq = 1, MaxFreq = 1 } } }
end

ObjectData =
{
	MotionModel =
	{
		Motions =
		{
			-- Standing comes first: it is the bottom of the motion stack.
			motion("standing", "stand"),
			motion("walking", "walk"),
			motion("thwack", "thwack"),
			motion("rise", "rise"),
			motion("knock", "knock"),
			motion("jump_begin", "jump_begin"),
			motion("jump_end", "jump_end"),
			motion("alert", "alert"),
		},
		DefaultAnimation = "standing",
	},
	Extensions =
	{
		PhysicsExtension = { mass = 3, restitution = 0.1, static_friction = 0.8, kinetic_friction = 0.4 },
		PositionExtension = { foreground = true, background = false },
		LevelEditorExtension = { rotate_divisions = 0, teleportable = true, blocks_items = true },
		WalkingExtension =
		{
			speed = 1.2,
			walking_offset = 64,
			collision_offet_x = 0,
			collision_offet_y = 72,
			length = 34,
			trip_force_x = 1800,
			trip_force_y = -2700,
			jump_force_x = 1800,
			jump_force_y = -5400,
			min_fall_time = 0.5,
			knockdown_velocity_threshold = 14,
			knockdown_force_x = 1800,
			knockdown_force_y = -3600,
			knockdown_anger = 0,
			doesJump = true,
			turnsAround = true,
			useRotation = true,
			isHit = true,
			max_degrees = 40,
		},
		ThwackerExtension = { length_forward = 40, radius = 48, danger_frames_start = 5, danger_frames_end = 8 },
		FlippableExtension = {},
		AlertableExtension = {},
	},
}

function OnInit()
end

-- The body's sounds, started as a motion steps on from its first frame
-- (steps also halfway through the walk, as the other foot comes down):
-- motion name → patch and volume.
local kSounds =
{
	walking = { patch = "walk_step", volume = 25, twice = true },
	jump_begin = { patch = "jump", volume = 45 },
	jump_end = { patch = "land", volume = 60 },
	knock = { patch = "knock_down", volume = 80 },
	thwack = { patch = "thwack_swing", volume = 70 },
}

-- The body keeps its motion model for life: it is asked once, and so are
-- the model's methods; the frame is read straight from the model, which
-- makes no Lua objects each tick.
local model, motionName, frameIndex, frameCount
local floor = math.floor

function Update()
	if not model then
		model = this:GetMotionModel()
		if not model then
			return
		end
		motionName = model.GetCurrentMotionName
		frameIndex = model.GetCurrentFrameIndex
		frameCount = model.GetCurrentFrameCount
	end
	local sound = kSounds[motionName(model)]
	if not sound then
		return
	end
	local frame = frameIndex(model)
	if frame == 1 or (sound.twice and frame == 1 + floor(frameCount(model) / 2)) then
		Sound_CreateSound(sound.patch, false, sound.volume, this:GetPosition())
	end
end

function OnDestroy()
end
