-- Built by content/sound/build_sound.sh: the sound "suck_in".
Patch =
{
	name = "suck_in",
	filepath = "DATA:Sound/Wav/suck_in.wav",
	max_polyphony = 2,
}
