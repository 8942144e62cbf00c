-- Settings of every StretchingExtension unless a blueprint says otherwise.
StretchingExtension =
{
	max_tiles = 8,
	explodable = false,
	edge_anim = "none",
}
