-- Zubo trips in the dark: stars circle over its head for a moment.
Effect =
{
	FXType = "Custom",
	Data =
	{
		sound = "trip",
		volume = 70,
		life = 1.5,
		offset = { 0, -44 },
		Star =
		{
			animation = "DATA:Animations/Particles/star.anim",
			life = 1.4,
			particle_placement = 2,
			fade = "quadratic",
		},
	},
}

spawned = false
turn = 0

function UpdateSpawn( policy, dt, particles, origin, owner )
	if spawned then
		return
	end
	spawned = true
	for i = 1, 3 do
		policy:SpawnParticle( "Star", origin )
	end
end

function UpdatePattern( policy, dt, particles, origin, owner )
	turn = turn + dt * 6
	local i = 0
	for star in particles:GetParticles() do
		local a = turn + i * 2.0944
		star:SetPosition( Vector2( origin.x + math.cos( a ) * 22, origin.y + math.sin( a ) * 7 ) )
		i = i + 1
	end
end
