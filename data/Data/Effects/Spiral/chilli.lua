-- Swallowed by the whale: the chilli spins and shrinks as it is drawn in.
Effect =
{
	FXType = "Spiral",
	Data =
	{
		sound = "fx_spiral",
		volume = 70,
		life = 1.3,
		spawn_life = 0.05,
		spawn_rate = 10,
		spawn_number = 5,
		jitter = 12,
		shrinking_coeff = 0.03,
		angle_inc = 0.35,
		Particles =
		{
			animation = "DATA:Animations/Food/chilli.anim",
			life = 1.2,
			particle_placement = 2,
			fade = "none",
		},
	},
}
