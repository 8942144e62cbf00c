-- Zubo grows happier: hearts float up over its head.
Effect =
{
	FXType = "Smoke",
	Data =
	{
		sound = "mood_happy",
		volume = 60,
		life = 1.3,
		spawn_life = 0.5,
		spawn_rate = 0.2,
		spawn_number = 1,
		jitter = 10,
		offset = { 0, -40 },
		Particles =
		{
			animation = "DATA:Animations/Particles/heart.anim",
			life = 0.7,
			particle_placement = 2,
			fade = "quadratic",
		},
	},
}
