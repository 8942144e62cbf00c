-- Settings of every ThwackerExtension unless a blueprint says otherwise.
ThwackerExtension =
{
	length_forward = 30,
	radius = 40,
	danger_frames_start = 4,
	danger_frames_end = 8,
}
