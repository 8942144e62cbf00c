-- Built by content/art/gui.py: the interface piece "page_next".

ObjectData =
{
	MotionModel =
	{
		Motions =
		{
			{ Name = "default", Animations = { { Name = "default", Path = "DATA:Animations/GUI/page_next_default.anim", MinFreq = 1, MaxFreq = 1 } } },
			{ Name = "enter", Animations = { { Name = "enter", Path = "DATA:Animations/GUI/page_next_enter.anim", MinFreq = 1, MaxFreq = 1 } } },
			{ Name = "exit", Animations = { { Name = "exit", Path = "DATA:Animations/GUI/page_next_exit.anim", MinFreq = 1, MaxFreq = 1 } } },
			{ Name = "click", Animations = { { Name = "click", Path = "DATA:Animations/GUI/page_next_click.anim", MinFreq = 1, MaxFreq = 1 } } },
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
