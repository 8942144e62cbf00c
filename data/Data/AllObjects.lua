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
	{ object = "apple" },
	{ object = "chilli" },
	{ object = "toadstool" },
	{ object = "fish" },
	{ object = "whale" },
	{ object = "tin" },
}
