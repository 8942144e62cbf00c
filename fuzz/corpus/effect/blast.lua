-- The bomb's blast: a short, wide burst of sparks from one point.
Effect =
{
	FXType = "Spark",
	Data =
	{
		life = 0.9,
		spawn_life = 0.3,
		spawn_rate = 0.05,
		spawn_number = 8,
		jitter = 10,
		speed = 11,
		Particles =
		{
			animation = "DATA:Animations/Particles/spark.anim",
			life = 0.7,
			particle_placement = 2,
			fade = "linear",
		},
	},
}
