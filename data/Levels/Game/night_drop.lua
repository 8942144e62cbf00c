-- night_drop: a bomb, a wall and a chilli together, at night
-- Written by content/levels/levels.py.
Level =
{
	Version = 1000,
	Properties =
	{
		BackgroundPicture = "garden_night.tga",
		ForegroundPicture = "",
		gravity = 50,
		Goal = "Supper is under the lamp, far below and across the gap. Get Zubo down there and over in the dark.",
		Hint = "Set the bomb down on the shelf to blow Zubo a way down. Stand the wall at the left end of the ledge below so Zubo turns, and put the chilli on that ledge: an angry Zubo leaps the gap.",
		BuildMusic = { music0 = "Nightjar", music1 = "Hollow" },
	},
	Objects =
	{
		object1 = { blueprint = "platform", Object = { posx = 300, posy = 200, id = 1, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { PlatformExtension = { base_image = "DATA:Animations/Platforms/shelf.tga" }, LevelEditor = { immobile = true, locked = true } } } },
		object2 = { blueprint = "wall", Object = { posx = 80, posy = 35, id = 2, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object3 = { blueprint = "wall", Object = { posx = 520, posy = 35, id = 3, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object4 = { blueprint = "platform", Object = { posx = 250, posy = 560, id = 4, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { PlatformExtension = { base_image = "DATA:Animations/Platforms/ledge.tga" }, LevelEditor = { immobile = true, locked = true } } } },
		object5 = { blueprint = "platform", Object = { posx = 900, posy = 543, id = 5, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { PlatformExtension = { base_image = "DATA:Animations/Platforms/ledge.tga" }, LevelEditor = { immobile = true, locked = true } } } },
		object6 = { blueprint = "lamp", Object = { posx = 930, posy = 415, id = 6, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object7 = { blueprint = "apple", Object = { posx = 820, posy = 445, id = 7, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object8 = { blueprint = "bomb", Object = { posx = 300, posy = 113, id = 8, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false } } } },
		object9 = { blueprint = "wall", Object = { posx = 40, posy = 342, id = 9, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false } } } },
		object10 = { blueprint = "chilli", Object = { posx = 460, posy = 440, id = 10, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false } } } },
		object11 = { blueprint = "ramp", Object = { posx = 700, posy = 150, id = 11, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false, spare = true } } } },
		object12 = { blueprint = "balloon", Object = { posx = 800, posy = 150, id = 12, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false, spare = true } } } },
	},
	EmotionManager =
	{
		Objects =
		{
			HappyZubo = { blueprint = "zubo_happy", Object = { posx = 440, posy = 30, id = 100, facingx = 1, facingy = 0, num_tiles = 1, flipped = true,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
			ScaredZubo = { blueprint = "zubo_scared", Object = { posx = 440, posy = 30, id = 101, facingx = 1, facingy = 0, num_tiles = 1, flipped = true,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
			AngryZubo = { blueprint = "zubo_angry", Object = { posx = 440, posy = 30, id = 102, facingx = 1, facingy = 0, num_tiles = 1, flipped = true,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		},
		emotionenum = 0,
	},
	Night = 4282137675,
}
