-- Built by content/art/gui.py: the interface piece "level_open".

ObjectData =
{
	MotionModel =
	{
		Motions =
		{
			{ Name = "default", Animations = { { Name = "default", Path = "DATA:Animations/GUI/level_open_default.anim", MinFreq = 1, MaxFreq = 1 } } },
			{ Name = "enter", Animations = { { Name = "enter", Path = "DATA:Animations/GUI/level_open_enter.anim", MinFreq = 1, MaxFreq = 1 } } },
			{ Name = "exit", Animations = { { Name = "exit", Path = "DATA:Animations/GUI/level_open_exit.anim", MinFreq = 1, MaxFreq = 1 } } },
			{ Name = "click", Animations = { { Name = "click", Path = "DATA:Animations/GUI/level_open_click.anim", MinFreq = 1, MaxFreq = 1 } } },
		},
		DefaultAnimation = "default",
	},
	Extensions = { },
}
function OnInit()
end

function Update()
end

function OnDestroy()
end
