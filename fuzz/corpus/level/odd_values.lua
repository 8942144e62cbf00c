Level = { Version = 1000, Properties = { BackgroundPicture = 7, gravity = -1e309, BuildMusic = { music1 = 'nosuchsong' } }, Objects = {
 object1 = { blueprint = 'nosuchthing', Object = { posx = 0/0, posy = 1e300, id = -5, num_tiles = 100000 } },
 object2 = { blueprint = 'platform', Object = { posx = 10, posy = 10, id = -5, facingx = 0, facingy = 0, num_tiles = -3 } },
 }, EmotionManager = { mood = 'glad' }, Night = -1 }
