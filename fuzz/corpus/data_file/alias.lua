-- Where the game finds its files. Each alias names a directory; a directory
-- written with a leading separator lies below the working directory.
Alias =
{
	{ AliasName = "DATA", AliasPath = "/Data/" },
	{ AliasName = "LEVELS", AliasPath = "/Levels/" },
}
