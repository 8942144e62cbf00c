-- Built by content/sound/build_sound.sh: the sound "plank_break".
Patch =
{
	name = "plank_break",
	filepath = "DATA:Sound/Wav/plank_break.wav",
	max_polyphony = 2,
}
