-- Settings of every InternalForceExtension unless a blueprint says otherwise.
InternalForceExtension =
{
	counteractGravityPercent = 0,
}
