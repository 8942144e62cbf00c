-- A trolley hook, 48 x 64, that must hang on a rail: dropped near one it
-- snaps under it and rides wherever the rail goes. If the rail is gone it
-- falls.
help_text = "A hook. It hangs under a rail; things can catch on it."
help_text_header = "Hook"

ObjectData =
{
	MotionModel =
	{
		Motions =
		{
			{ Name = "swing", Animations = { { Name = "hook", Path = "DATA:Animations/Movers/hook.anim", MinFreq = 1, MaxFreq = 1 } } },
		},
		DefaultAnimation = "swing",
	},
	Extensions =
	{
		CanBeAttachedExtension = { attacheable_type = "rail", must_be_attached = true, force_facing = true },
		PhysicsExtension = { mass = 2, restitution = 0.1, static_friction = 0.6, kinetic_friction = 0.3 },
		PositionExtension = { foreground = true, background = false },
		LevelEditorExtension = { rotate_divisions = 0, teleportable = false, blocks_items = true },
	},
}

function OnInit()
end

function Update()
end

function OnDestroy()
end
