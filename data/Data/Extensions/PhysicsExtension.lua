-- Settings of every PhysicsExtension unless a blueprint says otherwise.
PhysicsExtension =
{
	mass = 1,
	restitution = 0.2,
	static_friction = 0.6,
	kinetic_friction = 0.3,
}
