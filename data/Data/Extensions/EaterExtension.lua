-- Settings of every EaterExtension unless a blueprint says otherwise.
EaterExtension =
{
	excess_frames = 4,
	frames_to_eat = 6,
	length_forward = 30,
	radius = 40,
}
