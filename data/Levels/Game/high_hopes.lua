-- high_hopes: a teleporter and a chilli together
-- Written by content/levels/levels.py.
Level =
{
	Version = 1000,
	Properties =
	{
		BackgroundPicture = "dusk.tga",
		ForegroundPicture = "",
		gravity = 50,
		Goal = "Zubo has to get up high and then across: the apple waits on the far ledge.",
		Hint = "Stand a teleporter on the meadow in Zubo's way and its partner on the left ledge, then put the chilli on that ledge for the leap.",
		BuildMusic = { music0 = "Workshop", music1 = "Tinker" },
	},
	Objects =
	{
		object1 = { blueprint = "platform", Object = { posx = 512, posy = 660, id = 1, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { PlatformExtension = { base_image = "DATA:Animations/Platforms/meadow.tga" }, LevelEditor = { immobile = true, locked = true } } } },
		object2 = { blueprint = "platform", Object = { posx = 224, posy = 280, id = 2, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { PlatformExtension = { base_image = "DATA:Animations/Platforms/ledge.tga" }, LevelEditor = { immobile = true, locked = true } } } },
		object3 = { blueprint = "platform", Object = { posx = 874, posy = 280, id = 3, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { PlatformExtension = { base_image = "DATA:Animations/Platforms/ledge.tga" }, LevelEditor = { immobile = true, locked = true } } } },
		object4 = { blueprint = "apple", Object = { posx = 820, posy = 178, id = 4, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object5 = { blueprint = "teleporter", Object = { posx = 300, posy = 553, id = 5, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { TeleporterExtension = { colour = 2, cloned = false }, LevelEditor = { immobile = false, locked = false } } } },
		object6 = { blueprint = "teleporter", Object = { posx = 100, posy = 173, id = 6, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { TeleporterExtension = { colour = 2, cloned = true }, LevelEditor = { immobile = false, locked = false } } } },
		object7 = { blueprint = "chilli", Object = { posx = 330, posy = 178, id = 7, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false } } } },
	},
	EmotionManager =
	{
		Objects =
		{
			HappyZubo = { blueprint = "zubo_happy", Object = { posx = 80, posy = 460, id = 100, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
			ScaredZubo = { blueprint = "zubo_scared", Object = { posx = 80, posy = 460, id = 101, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
			AngryZubo = { blueprint = "zubo_angry", Object = { posx = 80, posy = 460, id = 102, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		},
		emotionenum = 0,
	},
	Night = 4294967295,
}
