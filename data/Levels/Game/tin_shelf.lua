-- tin_shelf: a rollbug knocks a tin off a shelf while Puffbot clears the meadow
-- Written by content/levels/levels.py.
Level =
{
	Version = 1000,
	Properties =
	{
		BackgroundPicture = "meadow.tga",
		ForegroundPicture = "",
		gravity = 50,
		Goal = "Tins litter the meadow, and one stands up on the shelf where Puffbot cannot go. Clear them all away.",
		Hint = "Set Puffbot down on the meadow left of the tins. Flip the ramp so it rises to the left, stand it on the shelf just left of the tin, and drop the rollbug on its slope: it slides down and knocks the tin off the end of the shelf.",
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
		object4 = { blueprint = "platform", Object = { posx = 512, posy = 600, id = 4, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { PlatformExtension = { base_image = "DATA:Animations/Platforms/meadow.tga" }, LevelEditor = { immobile = true, locked = true } } } },
		object5 = { blueprint = "platform", Object = { posx = 780, posy = 250, id = 5, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { PlatformExtension = { base_image = "DATA:Animations/Platforms/shelf.tga" }, LevelEditor = { immobile = true, locked = true } } } },
		object6 = { blueprint = "tin", Object = { posx = 560, posy = 500, id = 6, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object7 = { blueprint = "tin", Object = { posx = 760, posy = 500, id = 7, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object8 = { blueprint = "tin", Object = { posx = 1000, posy = 178, id = 8, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object9 = { blueprint = "puffbot", Object = { posx = 350, posy = 460, id = 9, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false } } } },
		object10 = { blueprint = "ramp", Object = { posx = 880, posy = 165, id = 10, facingx = 1, facingy = 0, num_tiles = 1, flipped = true,
			Extensions = { LevelEditor = { immobile = false, locked = false } } } },
		object11 = { blueprint = "rollbug", Object = { posx = 862, posy = 95, id = 11, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false } } } },
		object12 = { blueprint = "bird", Object = { posx = 700, posy = 100, id = 12, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = false, locked = false, spare = true } } } },
		object13 = { blueprint = "balloon", Object = { posx = 800, posy = 100, id = 13, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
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
