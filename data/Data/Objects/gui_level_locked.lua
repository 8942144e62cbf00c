-- Built by content/art/gui.py: the interface piece "level_locked".
help_text_header = "Locked"
help_text = "Win the level before this one to open it."

ObjectData =
{
	MotionModel =
	{
		Motions =
		{
			{ Name = "default", Animations = { { Name = "default", Path = "DATA:Animations/GUI/level_locked_default.anim", MinFreq = 1, MaxFreq = 1 } } },
			{ Name = "enter", Animations = { { Name = "enter", Path = "DATA:Animations/GUI/level_locked_enter.anim", MinFreq = 1, MaxFreq = 1 } } },
			{ Name = "exit", Animations = { { Name = "exit", Path = "DATA:Animations/GUI/level_locked_exit.anim", MinFreq = 1, MaxFreq = 1 } } },
			{ Name = "click", Animations = { { Name = "click", Path = "DATA:Animations/GUI/level_locked_click.anim", MinFreq = 1, MaxFreq = 1 } } },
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
