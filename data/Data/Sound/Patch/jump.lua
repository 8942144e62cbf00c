-- Built by content/sound/build_sound.sh: the sound "jump".
Patch =
{
	name = "jump",
	filepath = "DATA:Sound/Wav/jump.wav",
	max_polyphony = 2,
}
