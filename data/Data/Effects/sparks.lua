-- A short shower of sparks flying out from one point.
Effect =
{
	FXType = "Spark",
	Data =
	{
		life = 1.2,
		spawn_life = 0.5,
		spawn_rate = 0.1,
		spawn_number = 3,
		jitter = 2,
		speed = 6,
		Particles =
		{
			animation = "DATA:Animations/Particles/spark.anim",
			life = 0.6,
			particle_placement = 2,
			fade = "linear",
		},
	},
}
