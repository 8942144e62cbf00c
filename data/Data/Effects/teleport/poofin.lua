-- A thing comes out of a teleporter.
Effect =
{
	FXType = "Spiral",
	Data =
	{
		sound = "teleport",
		volume = 70,
		life = 0.6,
		spawn_life = 0.05,
		spawn_rate = 10,
		spawn_number = 1,
		shrinking_coeff = 0,
		angle_inc = -0.05,
		Particles =
		{
			animation = "DATA:Animations/Particles/poof_in.anim",
			life = 0.5,
			particle_placement = 2,
			fade = "quadratic",
		},
	},
}
