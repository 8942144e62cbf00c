-- Zubo grows angrier: a throbbing cross-vein mark by its head.
Effect =
{
	FXType = "Spiral",
	Data =
	{
		sound = "mood_angry",
		volume = 60,
		life = 1,
		spawn_life = 0.6,
		spawn_rate = 0.3,
		spawn_number = 1,
		shrinking_coeff = 0,
		angle_inc = 0,
		offset = { 18, -38 },
		Particles =
		{
			animation = "DATA:Animations/Particles/anger.anim",
			life = 0.3,
			particle_placement = 2,
			fade = "quadratic",
		},
	},
}
