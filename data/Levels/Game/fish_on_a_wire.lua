-- fish_on_a_wire: a bird bouncing off a hook knocks a fish off a rail, down to the whale
-- Written by content/levels/levels.py.
Level =
{
	Version = 1000,
	Properties =
	{
		BackgroundPicture = "meadow.tga",
		ForegroundPicture = "",
		gravity = 50,
		Goal = "The whale's fish sits up on the rail: knock it down to the whale.",
		Hint = "Hang the hook on the high rail, near its right end. Flip the bird to fly right and let it go between the hook and the fish: it bounces to and fro and nudges the fish off.",
		BuildMusic = { music0 = "Tinker", music1 = "Workshop" },
	},
	Objects =
	{
		object1 = { blueprint = "platform", Object = { posx = 150, posy = 560, id = 1, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { PlatformExtension = { base_image = "DATA:Animations/Platforms/ledge.tga" }, LevelEditor = { immobile = true, locked = true } } } },
		object2 = { blueprint = "wall", Object = { posx = 20, posy = 390, id = 2, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object3 = { blueprint = "wall", Object = { posx = 330, posy = 390, id = 3, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object4 = { blueprint = "platform", Object = { posx = 512, posy = 640, id = 4, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { PlatformExtension = { base_image = "DATA:Animations/Platforms/meadow.tga" }, LevelEditor = { immobile = true, locked = true } } } },
		object5 = { blueprint = "rail", Object = { posx = 412, posy = 150, id = 5, facingx = 1, facingy = 0, num_tiles = 3, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object6 = { blueprint = "whale", Object = { posx = 680, posy = 530, id = 6, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object7 = { blueprint = "rail", Object = { posx = 620, posy = 240, id = 7, facingx = 1, facingy = 0, num_tiles = 3, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object8 = { blueprint = "plank", Object = { posx = 770, posy = 578, id = 8, facingx = 1, facingy = 0, num_tiles = 2, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object9 = { blueprint = "wall", Object = { posx = 870, posy = 440, id = 9, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object10 = { blueprint = "fish", Object = { posx = 770, posy = 192, id = 10, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		object11 = { blueprint = "hook", Object = { posx = 540, posy = 190, id = 11, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { CanBeAttached = { is_attached = true, attached_to = 5 }, LevelEditor = { immobile = false, locked = false } } } },
		object12 = { blueprint = "bird", Object = { posx = 640, posy = 205, id = 12, facingx = 1, facingy = 0, num_tiles = 1, flipped = true,
			Extensions = { LevelEditor = { immobile = false, locked = false } } } },
	},
	EmotionManager =
	{
		Objects =
		{
			HappyZubo = { blueprint = "zubo_happy", Object = { posx = 150, posy = 380, id = 100, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
			ScaredZubo = { blueprint = "zubo_scared", Object = { posx = 150, posy = 380, id = 101, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
			AngryZubo = { blueprint = "zubo_angry", Object = { posx = 150, posy = 380, id = 102, facingx = 1, facingy = 0, num_tiles = 1, flipped = false,
			Extensions = { LevelEditor = { immobile = true, locked = true } } } },
		},
		emotionenum = 0,
	},
	Night = 4294967295,
}
