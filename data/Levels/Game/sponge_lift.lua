-- sponge_lift: a suction fan pulls the sponge through a teleporter, and a wall stops it
-- Written by content/levels/levels.py.
Level =
{
	Version = 1000,
	Properties =
	{
		BackgroundPicture = "cave.tga",
		ForegroundPicture = "",
		gravity = 50,
		Goal = "The sponge belongs up on the high ledge. Send it up there, and make it stay.",
		Hint = "Stand the suction fan on the meadow right of the sponge, facing it, with a teleporter low on the meadow between them, and put the partner near the right end of the high ledge. The sponge comes out fast: stand the wall at the very end of the high ledge to stop it.",
		BuildMusic = { music0 = "Hollow", music1 = "Nightjar" },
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
		object5 = { blueprint = "platform", Object = { posx = 680, posy = 300, id = 5, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { PlatformExtension = { base_image = "DATA:Animations/Platforms/ledge.tga" }, LevelEditor = { immobile = true, locked = true } } } },
		object6 = { blueprint = "sponge", Object = { posx = 380, posy = 500, id = 6, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object7 = { blueprint = "teleporter", Object = { posx = 560, posy = 545, id = 7, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { TeleporterExtension = { colour = 5, cloned = false }, LevelEditor = { immobile = false, locked = false } } } },
		object8 = { blueprint = "teleporter", Object = { posx = 830, posy = 190, id = 8, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { TeleporterExtension = { colour = 5, cloned = true }, LevelEditor = { immobile = false, locked = false } } } },
		object9 = { blueprint = "vacuum", Object = { posx = 760, posy = 540, id = 9, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false } } } },
		object10 = { blueprint = "wall", Object = { posx = 905, posy = 80, id = 10, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false } } } },
		object11 = { blueprint = "bomb", Object = { posx = 500, posy = 150, id = 11, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false, spare = true } } } },
		object12 = { blueprint = "hook", Object = { posx = 600, posy = 150, id = 12, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false, spare = true } } } },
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
