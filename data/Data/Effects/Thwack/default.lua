-- A burst of stars thrown up and away behind a thing the robot thwacked.
-- Every thwackable piece has a file "Thwack/" + its blueprint name; a piece
-- without its own can copy this one.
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
