-- Rain over the whole screen: start it at the top middle of the level
-- ("World_CreateEffect( "rain", Vector2( 512, -20 ) )"). Drops that reach the
-- bottom of the screen stop there until they end.
Effect =
{
	FXType = "Rain",
	Data =
	{
		sound = "fx_rain",
		volume = 50,
		spawn_rate = 0.05,
		spawn_number = 4,
		jitter = 520,
		speed = 14,
		rain_height = 820,
		Particles =
		{
			animation = "DATA:Animations/Particles/raindrop.anim",
			life = 2,
			particle_placement = 2,
			fade = "none",
		},
	},
}
