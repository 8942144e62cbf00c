-- A teleporter pad, 64 x 80. Whatever may pass through teleporters and
-- comes within its ring is swallowed and, after a moment, let out at the
-- other teleporter of the same colour, moving as it went in. Taking one
-- from the toolbar places its partner beside it.
help_text = "A teleporter. What goes in here comes out at its partner."
help_text_header = "Teleporter"

ObjectData =
{
	MotionModel =
	{
		Motions =
		{
			{ Name = "idle", Animations = { { Name = "idle", Path = "DATA:Animations/Movers/teleporter_idle.anim", MinFreq = 1, MaxFreq = 1 } } },
			{ Name = "teleport_start", Animations = { { Name = "teleport_start", Path = "DATA:Animations/Movers/teleporter_start.anim", MinFreq = 1, MaxFreq = 1 } } },
			{ Name = "teleport_middle", Animations = { { Name = "teleport_middle", Path = "DATA:Animations/Movers/teleporter_middle.anim", MinFreq = 1, MaxFreq = 1 } } },
			{ Name = "teleport_end", Animations = { { Name = "teleport_end", Path = "DATA:Animations/Movers/teleporter_end.anim", MinFreq = 1, MaxFreq = 1 } } },
		},
		DefaultAnimation = "idle",
	},
	Extensions =
	{
		TeleporterExtension =
		{
			enabled = true,
			radius = 40,
			delay = 0.5,
			queue_size = 1,
			poofin_fx = "teleport/poofin",
			poofout_fx = "teleport/poofout",
		},
		-- Behind the play: nothing in front bumps into it.
		PhysicsExtension = { mass = 0 },
		PositionExtension = { foreground = false, background = true },
		LevelEditorExtension = { rotate_divisions = 0, teleportable = false, blocks_items = false },
	},
}

function OnInit()
	this:EnablePhysics(false)
end

function Update()
end

function OnDestroy()
end
