-- Zubo (angry) knocked clean out of the level by the robot's glove: it
-- flies up and away to the right, shrinking into the distance.
Effect =
{
	FXType = "ThwackBackground",
	Data =
	{
		sound = "fx_burst",
		volume = 80,
		life = 2.2,
		spawn_life = 0.05,
		spawn_rate = 10,
		spawn_number = 1,
		start_velocity = 14,
		gravity = 0.6,
		shrinking_coeff = 0.012,
		Particles =
		{
			animation = "DATA:Animations/Zubo/angry_knock.anim",
			life = 2,
			particle_placement = 2,
			fade = "quadratic",
		},
	},
}
