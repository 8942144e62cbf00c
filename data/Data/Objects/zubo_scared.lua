-- Zubo, the main character, when scared. One of its three bodies: the emotion
-- manager shows one at a time and swaps them in place when the mood changes.
-- Frames are 128 x 128 and turn about their centre; the soles are drawn on
-- the bottom row, so the feet are 64 units below the position.
help_text = "Scared Zubo creeps along, trembling, and stops at every edge until something wakes it."
help_text_header = "Scared Zubo"

local function anim(name)
	return "DATA:Animations/Zubo/scared_" .. name .. ".anim"
end

local function motion(name, file)
	return { Name = name, Animations = { { Name = name, Path = anim(file), MinFreq = 1, MaxFreq = 1 } } }
end

ObjectData =
{
	MotionModel =
	{
		Motions =
		{
			-- Standing comes first: it is the bottom of the motion stack.
			{
				Name = "standing",
				Animations =
				{
					{ Name = "breathe", Path = anim("stand"), MinFreq = 1, MaxFreq = 1 },
					{ Name = "blink", Path = anim("stand_blink"), MinFreq = 2, MaxFreq = 4 },
				},
			},
			motion("walking", "walk"),
			motion("rise", "rise"),
			motion("knock", "knock"),
			motion("jump_begin", "jump_begin"),
			motion("jump_end", "jump_end"),
			motion("alert", "alert"),
			motion("eat", "eat"),
		},
		DefaultAnimation = "standing",
	},
	Extensions =
	{
		PhysicsExtension = { mass = 1, restitution = 0.1, static_friction = 0.7, kinetic_friction = 0.4 },
		PositionExtension = { foreground = true, background = false },
		LevelEditorExtension = { main_character = true, rotate_divisions = 0, teleportable = true, blocks_items = true },
		WalkingExtension =
		{
			speed = 1.0,
			doesJump = false,
			turnsAround = false,
			max_degrees = 35,
			jump_force_x = 1800,
			jump_force_y = -5400,
			trip_force_x = 1800,
			trip_force_y = -2700,
			knockdown_velocity_threshold = 6,
			knockdown_force_x = 2700,
			knockdown_force_y = -4500,
			knockdown_anger = 150,
			walking_offset = 64,
			collision_offet_x = 0,
			collision_offet_y = 72,
			length = 34,
			min_fall_time = 0.5,
			useRotation = true,
			isHit = true,
		},
		EmotionExtension = { emotion = "scared" },
		EaterExtension = { frames_to_eat = 5, excess_frames = 9, length_forward = 30, radius = 50 },
		ThwackableExtension = { thwacked_by_puffbot = true },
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
	eat = { patch = "eat_chomp", volume = 60 },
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
