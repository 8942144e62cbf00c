-- The tin can knocked away by the robot: a burst of stars behind it.
Effect =
{
	FXType = "ThwackBackground",
	Data =
	{
		sound = "fx_burst",
		volume = 80,
		life = 1.8,
		spawn_life = 0.05,
		spawn_rate = 10,
		spawn_number = 8,
		jitter = 18,
		start_velocity = 12,
		gravity = 0.1,
		shrinking_coeff = 0.02,
		Particles =
		{
			animation = "DATA:Animations/Particles/star.anim",
			life = 1.6,
			particle_placement = 2,
			fade = "linear",
		},
	},
}
