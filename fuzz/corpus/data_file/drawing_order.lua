-- The order in which object kinds are drawn, lowest first: each entry names
-- a blueprint. Kinds not listed are drawn below every listed kind.
-- Scenery first, then the pieces walkers stand on, then the walkers, so
-- that feet always show in front of the ground they touch.
DrawingOrder =
{
	{ name = "lamp" },
	{ name = "wall" },
	{ name = "platform" },
	{ name = "ramp" },
	{ name = "plank" },
	{ name = "switch" },
	{ name = "teleporter" },
	{ name = "rail" },
	{ name = "hook" },
	{ name = "vacuum" },
	{ name = "sponge" },
	{ name = "balloon" },
	{ name = "rollbug" },
	{ name = "bomb" },
	{ name = "bird" },
	{ name = "puffbot" },
	{ name = "HappyZubo" },
	{ name = "ScaredZubo" },
	{ name = "AngryZubo" },
	{ name = "zubo_happy" },
	{ name = "zubo_scared" },
	{ name = "zubo_angry" },
}
