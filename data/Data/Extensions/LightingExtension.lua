-- Settings of every LightingExtension unless a blueprint says otherwise.
LightingExtension =
{
	light_enabled = true,
	red = 255,
	green = 230,
	blue = 180,
	outer_radius = 300,
	inner_radius = 100,
}
