-- Zubo grows more scared: drops of sweat run off its head.
Effect =
{
	FXType = "Rain",
	Data =
	{
		sound = "mood_scared",
		volume = 60,
		life = 1.3,
		spawn_life = 0.6,
		spawn_rate = 0.25,
		spawn_number = 1,
		jitter = 4,
		speed = 1.5,
		rain_height = 30,
		offset = { 16, -34 },
		Particles =
		{
			animation = "DATA:Animations/Particles/sweat.anim",
			life = 0.6,
			particle_placement = 2,
			fade = "linear",
		},
	},
}
