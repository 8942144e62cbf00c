-- tins_on_high: a teleporter takes Puffbot up to tins it cannot reach
-- Written by content/levels/levels.py.
Level =
{
	Version = 1000,
	Properties =
	{
		BackgroundPicture = "meadow.tga",
		ForegroundPicture = "",
		gravity = 50,
		Goal = "Tins litter the high ledge and the meadow: clear every one away.",
		Hint = "Set Puffbot down on the meadow, with a teleporter just to its right. Put the partner on the high ledge, left of the tins: Puffbot comes back through it for the tin down on the meadow.",
		BuildMusic = { music0 = "Tinker", music1 = "Workshop" },
	},
	Objects =
	{
		object1 = { blueprint = "platform", Object = { posx = 150, posy = 330, id = 1, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { PlatformExtension = { base_image = "DATA:Animations/Platforms/ledge.tga" }, LevelEditor = { immobile = true, locked = true } } } },
		object2 = { blueprint = "wall", Object = { posx = 20, posy = 160, id = 2, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object3 = { blueprint = "wall", Object = { posx = 330, posy = 160, id = 3, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object4 = { blueprint = "platform", Object = { posx = 512, posy = 640, id = 4, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { PlatformExtension = { base_image = "DATA:Animations/Platforms/meadow.tga" }, LevelEditor = { immobile = true, locked = true } } } },
		object5 = { blueprint = "platform", Object = { posx = 850, posy = 330, id = 5, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { PlatformExtension = { base_image = "DATA:Animations/Platforms/ledge.tga" }, LevelEditor = { immobile = true, locked = true } } } },
		object6 = { blueprint = "tin", Object = { posx = 120, posy = 540, id = 6, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object7 = { blueprint = "tin", Object = { posx = 780, posy = 240, id = 7, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object8 = { blueprint = "tin", Object = { posx = 940, posy = 240, id = 8, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object9 = { blueprint = "puffbot", Object = { posx = 300, posy = 500, id = 9, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false } } } },
		object10 = { blueprint = "teleporter", Object = { posx = 440, posy = 517, id = 10, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { TeleporterExtension = { colour = 2, cloned = false }, LevelEditor = { immobile = false, locked = false } } } },
		object11 = { blueprint = "teleporter", Object = { posx = 690, posy = 220, id = 11, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { TeleporterExtension = { colour = 2, cloned = true }, LevelEditor = { immobile = false, locked = false } } } },
	},
	EmotionManager =
	{
		Objects =
		{
			HappyZubo = { blueprint = "zubo_happy", Object = { posx = 150, posy = 150, id = 100, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
			ScaredZubo = { blueprint = "zubo_scared", Object = { posx = 150, posy = 150, id = 101, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
			AngryZubo = { blueprint = "zubo_angry", Object = { posx = 150, posy = 150, id = 102, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		},
		emotionenum = 0,
	},
	Night = 4294967295,
}
