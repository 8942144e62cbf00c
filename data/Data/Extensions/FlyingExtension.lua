-- Settings of every FlyingExtension unless a blueprint says otherwise.
FlyingExtension =
{
	speed = 2,
	flip_when_collide = true,
}
