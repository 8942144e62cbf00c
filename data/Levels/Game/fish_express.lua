-- fish_express: a bomb breaks the board under a fish, which falls into a teleporter and out at the whale's mouth
-- Written by content/levels/levels.py.
Level =
{
	Version = 1000,
	Properties =
	{
		BackgroundPicture = "dusk.tga",
		ForegroundPicture = "",
		gravity = 50,
		Goal = "The whale is walled off from its fish: send the fish round.",
		Hint = "Set the bomb on the board left of the fish, and hang a teleporter in the air just below the fish. Its partner goes high above the little board in front of the whale's mouth.",
		BuildMusic = { music0 = "Workshop", music1 = "Tinker" },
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
		object5 = { blueprint = "plank", Object = { posx = 416, posy = 240, id = 5, facingx = 1, facingy = 0, num_tiles = 2, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object6 = { blueprint = "fish", Object = { posx = 490, posy = 192, id = 6, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object7 = { blueprint = "wall", Object = { posx = 620, posy = 440, id = 7, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object8 = { blueprint = "whale", Object = { posx = 760, posy = 530, id = 8, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object9 = { blueprint = "plank", Object = { posx = 850, posy = 578, id = 9, facingx = 1, facingy = 0, num_tiles = 2, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object10 = { blueprint = "wall", Object = { posx = 940, posy = 440, id = 10, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object11 = { blueprint = "bomb", Object = { posx = 400, posy = 182, id = 11, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false } } } },
		object12 = { blueprint = "teleporter", Object = { posx = 488, posy = 370, id = 12, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { TeleporterExtension = { colour = 1, cloned = false }, LevelEditor = { immobile = false, locked = false } } } },
		object13 = { blueprint = "teleporter", Object = { posx = 900, posy = 300, id = 13, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { TeleporterExtension = { colour = 1, cloned = true }, LevelEditor = { immobile = false, locked = false } } } },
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
