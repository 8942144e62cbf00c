-- Something swallowed by the whale: a swirl of stars that spins and shrinks
-- as it is drawn in. Every edible piece has a file "Spiral/" + its blueprint
-- name, with its own picture as the animation; a piece without its own can
-- copy this one.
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
			animation = "DATA:Animations/Particles/star.anim",
			life = 1.2,
			particle_placement = 2,
			fade = "none",
		},
	},
}
