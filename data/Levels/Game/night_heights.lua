-- night_heights: a teleporter, a wall and a chilli together, at night
-- Written by content/levels/levels.py.
Level =
{
	Version = 1000,
	Properties =
	{
		BackgroundPicture = "garden_night.tga",
		ForegroundPicture = "",
		gravity = 50,
		Goal = "Zubo wanders the dark meadow, and its supper waits under the lamp on the far high ledge.",
		Hint = "Zubo is walking off the meadow's left end: stand the wall there to turn it. Put a teleporter on the meadow in its way back and the partner on the left high ledge, and the chilli on that ledge for the leap across.",
		BuildMusic = { music0 = "Nightjar", music1 = "Hollow" },
	},
	Objects =
	{
		object1 = { blueprint = "platform", Object = { posx = 512, posy = 660, id = 1, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { PlatformExtension = { base_image = "DATA:Animations/Platforms/meadow.tga" }, LevelEditor = { immobile = true, locked = true } } } },
		object2 = { blueprint = "platform", Object = { posx = 300, posy = 240, id = 2, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { PlatformExtension = { base_image = "DATA:Animations/Platforms/ledge.tga" }, LevelEditor = { immobile = true, locked = true } } } },
		object3 = { blueprint = "platform", Object = { posx = 950, posy = 240, id = 3, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { PlatformExtension = { base_image = "DATA:Animations/Platforms/ledge.tga" }, LevelEditor = { immobile = true, locked = true } } } },
		object4 = { blueprint = "apple", Object = { posx = 880, posy = 138, id = 4, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object5 = { blueprint = "lamp", Object = { posx = 990, posy = 110, id = 5, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object6 = { blueprint = "teleporter", Object = { posx = 360, posy = 553, id = 6, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { TeleporterExtension = { colour = 4, cloned = false }, LevelEditor = { immobile = false, locked = false } } } },
		object7 = { blueprint = "teleporter", Object = { posx = 170, posy = 133, id = 7, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { TeleporterExtension = { colour = 4, cloned = true }, LevelEditor = { immobile = false, locked = false } } } },
		object8 = { blueprint = "wall", Object = { posx = 10, posy = 455, id = 8, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false } } } },
		object9 = { blueprint = "chilli", Object = { posx = 450, posy = 120, id = 9, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false } } } },
		object10 = { blueprint = "toadstool", Object = { posx = 600, posy = 300, id = 10, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false, spare = true } } } },
		object11 = { blueprint = "fish", Object = { posx = 700, posy = 300, id = 11, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false, spare = true } } } },
	},
	EmotionManager =
	{
		Objects =
		{
			HappyZubo = { blueprint = "zubo_happy", Object = { posx = 170, posy = 460, id = 100, facingx = 1, facingy = 0, num_tiles = 1, flipped = true,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
			ScaredZubo = { blueprint = "zubo_scared", Object = { posx = 170, posy = 460, id = 101, facingx = 1, facingy = 0, num_tiles = 1, flipped = true,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
			AngryZubo = { blueprint = "zubo_angry", Object = { posx = 170, posy = 460, id = 102, facingx = 1, facingy = 0, num_tiles = 1, flipped = true,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		},
		emotionenum = 0,
	},
	Night = 4281808708,
}
