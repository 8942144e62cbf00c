-- A short shower of sparks flying out from one point.
Effect =
{
	FXType = "Spark",
	Data =
	{
		sound = "fx_sparks",
		volume = 60,
		lighting =
		{
			red = 255, green = 190, blue = 90,
			attenuation = { max_attenuation = 4, outer_radius = 200, inner_radius = 70 },
		},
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
