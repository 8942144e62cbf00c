-- lamplight: a wall, a plank and a toadstool together, at night
-- Written by content/levels/levels.py.
Level =
{
	Version = 1000,
	Properties =
	{
		BackgroundPicture = "garden_night.tga",
		ForegroundPicture = "",
		gravity = 50,
		Goal = "Night has fallen: Zubo is going the wrong way. Bring it home under the lamp, and make it stay there.",
		Hint = "Stand the wall at the left end of Zubo's ledge so it turns, lay the plank over the gap and stretch it until both ends rest on the ledges, and put the toadstool on the far ledge: a scared Zubo stops at the edge, under the lamp.",
		BuildMusic = { music0 = "Nightjar", music1 = "Hollow" },
	},
	Objects =
	{
		object1 = { blueprint = "platform", Object = { posx = 80, posy = 500, id = 1, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { PlatformExtension = { base_image = "DATA:Animations/Platforms/ledge.tga" }, LevelEditor = { immobile = true, locked = true } } } },
		object2 = { blueprint = "platform", Object = { posx = 732, posy = 485, id = 2, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { PlatformExtension = { base_image = "DATA:Animations/Platforms/ledge.tga" }, LevelEditor = { immobile = true, locked = true } } } },
		object3 = { blueprint = "platform", Object = { posx = 1160, posy = 640, id = 3, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { PlatformExtension = { base_image = "DATA:Animations/Platforms/ledge.tga" }, LevelEditor = { immobile = true, locked = true } } } },
		object4 = { blueprint = "lamp", Object = { posx = 985, posy = 500, id = 4, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object5 = { blueprint = "wall", Object = { posx = 20, posy = 282, id = 5, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false } } } },
		object6 = { blueprint = "plank", Object = { posx = 342, posy = 401, id = 6, facingx = 1, facingy = 0, num_tiles = 3, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false } } } },
		object7 = { blueprint = "toadstool", Object = { posx = 842, posy = 365, id = 7, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false } } } },
		object8 = { blueprint = "chilli", Object = { posx = 600, posy = 200, id = 8, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false, spare = true } } } },
		object9 = { blueprint = "switch", Object = { posx = 700, posy = 200, id = 9, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false, spare = true } } } },
	},
	EmotionManager =
	{
		Objects =
		{
			HappyZubo = { blueprint = "zubo_happy", Object = { posx = 200, posy = 300, id = 100, facingx = 1, facingy = 0, num_tiles = 1, flipped = true,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
			ScaredZubo = { blueprint = "zubo_scared", Object = { posx = 200, posy = 300, id = 101, facingx = 1, facingy = 0, num_tiles = 1, flipped = true,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
			AngryZubo = { blueprint = "zubo_angry", Object = { posx = 200, posy = 300, id = 102, facingx = 1, facingy = 0, num_tiles = 1, flipped = true,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		},
		emotionenum = 0,
	},
	Night = 4282795607,
}
