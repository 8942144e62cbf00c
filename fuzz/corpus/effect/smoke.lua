-- A thin column of smoke that rises for as long as the effect runs.
Effect =
{
	FXType = "Smoke",
	Data =
	{
		sound = "fx_smoke",
		volume = 40,
		spawn_rate = 0.2,
		spawn_number = 1,
		jitter = 6,
		Particles =
		{
			animation = "DATA:Animations/Particles/smoke.anim",
			life = 1.6,
			particle_placement = 1,
			fade = "linear",
		},
	},
}
