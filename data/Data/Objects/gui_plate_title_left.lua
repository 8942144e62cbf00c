-- Built by content/art/gui.py: the interface piece "plate_title_left".

ObjectData =
{
	MotionModel =
	{
		Motions =
		{
			{ Name = "default", Animations = { { Name = "default", Path = "DATA:Animations/GUI/plate_title_left.anim", MinFreq = 1, MaxFreq = 1 } } },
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
