-- Zubo's mood changes: a ring of sparks bursts out of it and slows down.
Effect =
{
	FXType = "Custom",
	Data =
	{
		life = 1,
		Spark =
		{
			animation = "DATA:Animations/Particles/spark.anim",
			life = 0.9,
			particle_placement = 2,
			fade = "quadratic",
		},
	},
}

spawned = false

function UpdateSpawn( policy, dt, particles, origin, owner )
	if spawned then
		return
	end
	spawned = true
	for i = 0, 9 do
		local a = i * math.pi / 5
		local spark = policy:SpawnParticle( "Spark", origin )
		if spark then
			spark:SetVelocity( Vector2( math.cos( a ) * 7, math.sin( a ) * 7 ) )
		end
	end
end

function UpdatePattern( policy, dt, particles, origin, owner )
	for spark in particles:GetParticles() do
		local v = spark:GetVelocity()
		spark:SetVelocity( Vector2( v.x * 0.88, v.y * 0.88 ) )
		spark:Rotate( 0.2 )
	end
end
