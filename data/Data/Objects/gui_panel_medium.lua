-- Built by content/art/gui.py: the interface piece "panel_medium".

ObjectData =
{
	MotionModel =
	{
		Motions =
		{
			{ Name = "default", Animations = { { Name = "default", Path = "DATA:Animations/GUI/panel_medium.anim", MinFreq = 1, MaxFreq = 1 } } },
			{ Name = "new", Animations = { { Name = "new", Path = "DATA:Animations/GUI/panel_medium.anim", MinFreq = 1, MaxFreq = 1 } } },
			{ Name = "old", Animations = { { Name = "old", Path = "DATA:Animations/GUI/panel_medium.anim", MinFreq = 1, MaxFreq = 1 } } },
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
