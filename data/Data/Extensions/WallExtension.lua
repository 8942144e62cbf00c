-- Settings of every WallExtension unless a blueprint says otherwise.
WallExtension =
{
	posx = 0,
	posy = 0,
}
