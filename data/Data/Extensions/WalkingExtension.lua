-- Settings of every WalkingExtension unless a blueprint says otherwise.
WalkingExtension =
{
	speed = 1.5,
	walking_offset = 24,
	collision_offet_x = 0,
	collision_offet_y = 32,
	length = 30,
	trip_force_x = 2,
	trip_force_y = -4,
	jump_force_x = 3,
	jump_force_y = -8,
	min_fall_time = 0.5,
	knockdown_velocity_threshold = 9,
	knockdown_force_x = 3,
	knockdown_force_y = -5,
	knockdown_anger = 100,
	doesJump = true,
	turnsAround = false,
	useRotation = true,
	isHit = true,
	max_degrees = 45,
}
