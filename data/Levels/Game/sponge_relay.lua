-- sponge_relay: two suction fans and a plank pass the sponge along
-- Written by content/levels/levels.py.
Level =
{
	Version = 1000,
	Properties =
	{
		BackgroundPicture = "meadow.tga",
		ForegroundPicture = "",
		gravity = 50,
		Goal = "The sponge sits on top of the pillar. Bring it all the way over to the far ledge.",
		Hint = "Hang one suction fan in the air just right of the pillar, a little below the sponge, to pull it off. Lay the plank over the gap beside the pillar to catch it, and stand the other fan near the far end of the far ledge, facing the plank.",
		BuildMusic = { music0 = "Tinker", music1 = "Workshop" },
	},
	Objects =
	{
		object1 = { blueprint = "platform", Object = { posx = 850, posy = 200, id = 1, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { PlatformExtension = { base_image = "DATA:Animations/Platforms/ledge.tga" }, LevelEditor = { immobile = true, locked = true } } } },
		object2 = { blueprint = "wall", Object = { posx = 720, posy = 30, id = 2, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object3 = { blueprint = "wall", Object = { posx = 1030, posy = 30, id = 3, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object4 = { blueprint = "platform", Object = { posx = 250, posy = 600, id = 4, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { PlatformExtension = { base_image = "DATA:Animations/Platforms/ledge.tga" }, LevelEditor = { immobile = true, locked = true } } } },
		object5 = { blueprint = "platform", Object = { posx = 900, posy = 600, id = 5, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { PlatformExtension = { base_image = "DATA:Animations/Platforms/ledge.tga" }, LevelEditor = { immobile = true, locked = true } } } },
		object6 = { blueprint = "wall", Object = { posx = 470, posy = 440, id = 6, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object7 = { blueprint = "sponge", Object = { posx = 492, posy = 292, id = 7, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object8 = { blueprint = "vacuum", Object = { posx = 600, posy = 340, id = 8, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false } } } },
		object9 = { blueprint = "plank", Object = { posx = 545, posy = 515, id = 9, facingx = 1, facingy = 0, num_tiles = 3, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false } } } },
		object10 = { blueprint = "vacuum", Object = { posx = 930, posy = 488, id = 10, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false } } } },
		object11 = { blueprint = "rail", Object = { posx = 300, posy = 150, id = 11, facingx = 1, facingy = 0, num_tiles = 2, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false, spare = true } } } },
		object12 = { blueprint = "hook", Object = { posx = 300, posy = 200, id = 12, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false, spare = true } } } },
	},
	EmotionManager =
	{
		Objects =
		{
			HappyZubo = { blueprint = "zubo_happy", Object = { posx = 850, posy = 20, id = 100, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
			ScaredZubo = { blueprint = "zubo_scared", Object = { posx = 850, posy = 20, id = 101, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
			AngryZubo = { blueprint = "zubo_angry", Object = { posx = 850, posy = 20, id = 102, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		},
		emotionenum = 0,
	},
	Night = 4294967295,
}
