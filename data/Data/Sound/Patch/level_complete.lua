-- Built by content/sound/build_sound.sh: the sound "level_complete".
Patch =
{
	name = "level_complete",
	filepath = "DATA:Sound/Wav/level_complete.wav",
	max_polyphony = 1,
}
