-- The whale, 256 x 160, facing right with its mouth at the front. It
-- gulps all the time ("eat" loops: the mouth opens over frames 0 to 5 and
-- shuts over 6 to 11); a fish that comes within reach of the open mouth is
-- drawn in with a spiral and held inside. It holds one fish at a time.
help_text = "The whale gulps down any fish that comes near its mouth."
help_text_header = "Whale"

ObjectData =
{
	MotionModel =
	{
		Motions =
		{
			{ Name = "eat", Animations = { { Name = "eat", Path = "DATA:Animations/Food/whale_eat.anim", MinFreq = 1, MaxFreq = 1 } } },
		},
		DefaultAnimation = "eat",
	},
	Extensions =
	{
		PhysicsExtension = { mass = 0, restitution = 0.1, static_friction = 0.6, kinetic_friction = 0.3 },
		PositionExtension = { foreground = true, background = false },
		LevelEditorExtension = { rotate_divisions = 0, teleportable = false, blocks_items = true },
		EaterExtension = { frames_to_eat = 6, excess_frames = 4, length_forward = 100, radius = 50 },
		HoldingExtension = {},
	},
}

-- A fixed piece: it stays where it was placed, and things collide with it.
function OnInit()
	this:EnablePhysics(false)
end

-- The body's sounds, started as a motion steps on from its first frame
-- (steps also halfway through the walk, as the other foot comes down):
-- motion name → patch and volume.
local kSounds =
{
	eat = { patch = "eat_gulp", volume = 80 },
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
