-- Built by content/art/gui.py: Zubo's head for the control panel, one motion a mood.

ObjectData =
{
	MotionModel =
	{
		Motions =
		{
			{ Name = "Happy", Animations = { { Name = "Happy", Path = "DATA:Animations/Zubo/head_happy.anim", MinFreq = 1, MaxFreq = 1 } } },
			{ Name = "Scared", Animations = { { Name = "Scared", Path = "DATA:Animations/Zubo/head_scared.anim", MinFreq = 1, MaxFreq = 1 } } },
			{ Name = "Angry", Animations = { { Name = "Angry", Path = "DATA:Animations/Zubo/head_angry.anim", MinFreq = 1, MaxFreq = 1 } } },
			{ Name = "ScaredTransition", Animations = { { Name = "ScaredTransition", Path = "DATA:Animations/Zubo/head_scared_change.anim", MinFreq = 1, MaxFreq = 1 } } },
			{ Name = "AngryTransition", Animations = { { Name = "AngryTransition", Path = "DATA:Animations/Zubo/head_angry_change.anim", MinFreq = 1, MaxFreq = 1 } } },
		},
		DefaultAnimation = "Happy",
	},
	Extensions = { },
}
function OnInit()
end

function Update()
end

function OnDestroy()
end
