-- Built by content/sound/build_sound.sh: the sound "walk_step".
Patch =
{
	name = "walk_step",
	filepath = "DATA:Sound/Wav/walk_step.wav",
	max_polyphony = 4,
}
