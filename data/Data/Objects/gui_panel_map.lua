-- Built by content/art/gui.py: the interface piece "panel_map".

ObjectData =
{
	MotionModel =
	{
		Motions =
		{
			{ Name = "default", Animations = { { Name = "default", Path = "DATA:Animations/GUI/panel_map.anim", MinFreq = 1, MaxFreq = 1 } } },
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
