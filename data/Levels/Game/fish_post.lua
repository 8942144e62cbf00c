-- fish_post: a bomb drops the fish through a teleporter into the whale's reach
-- Written by content/levels/levels.py.
Level =
{
	Version = 1000,
	Properties =
	{
		BackgroundPicture = "cave.tga",
		ForegroundPicture = "",
		gravity = 50,
		Goal = "The whale is walled in and hungry, and the fish lies up on a plank out of its reach.",
		Hint = "Set the bomb down on the plank beside the fish: the plank breaks and the fish drops. Put a teleporter on the meadow right under the fish, and its partner high above the whale's mouth.",
		BuildMusic = { music0 = "Hollow", music1 = "Nightjar" },
	},
	Objects =
	{
		object1 = { blueprint = "platform", Object = { posx = 150, posy = 150, id = 1, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { PlatformExtension = { base_image = "DATA:Animations/Platforms/ledge.tga" }, LevelEditor = { immobile = true, locked = true } } } },
		object2 = { blueprint = "wall", Object = { posx = 20, posy = -20, id = 2, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object3 = { blueprint = "wall", Object = { posx = 330, posy = -20, id = 3, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object4 = { blueprint = "platform", Object = { posx = 512, posy = 640, id = 4, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { PlatformExtension = { base_image = "DATA:Animations/Platforms/meadow.tga" }, LevelEditor = { immobile = true, locked = true } } } },
		object5 = { blueprint = "wall", Object = { posx = 580, posy = 440, id = 5, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object6 = { blueprint = "whale", Object = { posx = 760, posy = 530, id = 6, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object7 = { blueprint = "wall", Object = { posx = 950, posy = 440, id = 7, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object8 = { blueprint = "plank", Object = { posx = 380, posy = 330, id = 8, facingx = 1, facingy = 0, num_tiles = 3, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object9 = { blueprint = "fish", Object = { posx = 460, posy = 282, id = 9, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object10 = { blueprint = "bomb", Object = { posx = 400, posy = 274, id = 10, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false } } } },
		object11 = { blueprint = "teleporter", Object = { posx = 460, posy = 510, id = 11, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { TeleporterExtension = { colour = 3, cloned = false }, LevelEditor = { immobile = false, locked = false } } } },
		object12 = { blueprint = "teleporter", Object = { posx = 890, posy = 300, id = 12, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { TeleporterExtension = { colour = 3, cloned = true }, LevelEditor = { immobile = false, locked = false } } } },
		object13 = { blueprint = "sponge", Object = { posx = 700, posy = 150, id = 13, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false, spare = true } } } },
		object14 = { blueprint = "vacuum", Object = { posx = 800, posy = 150, id = 14, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false, spare = true } } } },
	},
	EmotionManager =
	{
		Objects =
		{
			HappyZubo = { blueprint = "zubo_happy", Object = { posx = 150, posy = -30, id = 100, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
			ScaredZubo = { blueprint = "zubo_scared", Object = { posx = 150, posy = -30, id = 101, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
			AngryZubo = { blueprint = "zubo_angry", Object = { posx = 150, posy = -30, id = 102, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		},
		emotionenum = 0,
	},
	Night = 4294967295,
}
