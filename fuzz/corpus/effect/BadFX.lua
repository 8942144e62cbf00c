-- Shown in place of an effect that could not be started (its file is
-- missing or broken; the log says which): a small puff of stars.
Effect =
{
	FXType = "Spark",
	Data =
	{
		life = 0.8,
		spawn_life = 0.05,
		spawn_rate = 10,
		spawn_number = 6,
		jitter = 4,
		speed = 4,
		Particles =
		{
			animation = "DATA:Animations/Particles/star.anim",
			life = 0.6,
			particle_placement = 2,
			fade = "linear",
		},
	},
}
