Level = { Version = 1000, Properties = { BackgroundPicture = 'meadow.tga', ForegroundPicture = '', gravity = 50, BuildMusic = {} }, Objects = {
 object1 = { blueprint = 'platform', Object = { posx = 512, posy = 640, id = 1, facingx = 1, facingy = 0, num_tiles = 1, flipped = false, Extensions = { LevelEditor = { immobile = true, locked = true } } } },
 object2 = { blueprint = 'puffbot', Object = { posx = 400, posy = 150, id = 2, facingx = 1, facingy = 0, num_tiles = 1, flipped = false, Extensions = { LevelEditor = { immobile = false, locked = false } } } },
 }, Night = 4294967295 }
