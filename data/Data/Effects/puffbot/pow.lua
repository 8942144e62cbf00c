-- The robot's glove lands: a "POW!" where it struck.
Effect =
{
	FXType = "Spiral",
	Data =
	{
		sound = "thwack_hit",
		volume = 100,
		life = 0.8,
		spawn_life = 0.05,
		spawn_rate = 10,
		spawn_number = 1,
		shrinking_coeff = 0,
		angle_inc = 0.01,
		Particles =
		{
			animation = "DATA:Animations/Particles/pow.anim",
			life = 0.7,
			particle_placement = 2,
			fade = "quadratic",
		},
	},
}
