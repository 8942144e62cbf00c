-- Zubo's head for the control panel during a run: the panel shows the mood
-- by setting "Happy", "Scared" or "Angry" as the default motion and playing
-- "ScaredTransition" or "AngryTransition" over it. Frames are 64 x 64.
help_text = ""
help_text_header = ""

local function motion(name, file)
	return { Name = name, Animations = { { Name = name, Path = "DATA:Animations/Zubo/" .. file .. ".anim", MinFreq = 1, MaxFreq = 1 } } }
end

ObjectData =
{
	MotionModel =
	{
		Motions =
		{
			motion("Happy", "head_happy"),
			motion("Scared", "head_scared"),
			motion("Angry", "head_angry"),
			motion("ScaredTransition", "head_scared_change"),
			motion("AngryTransition", "head_angry_change"),
		},
		DefaultAnimation = "Happy",
	},
	Extensions =
	{
	},
}

function OnInit()
end

function Update()
end

function OnDestroy()
end
