-- Every blueprint the level editor offers in its palette, in this order.
allobjects =
{
	{ object = "platform" },
	{ object = "plank" },
	{ object = "wall" },
	{ object = "ramp" },
	{ object = "switch" },
	{ object = "lamp" },
	{ object = "puffbot" },
	{ object = "rail" },
	{ object = "hook" },
	{ object = "bird" },
	{ object = "balloon" },
	{ object = "rollbug" },
	{ object = "vacuum" },
	{ object = "sponge" },
	{ object = "teleporter" },
}
