-- Built by content/sound/build_sound.sh: the sound "land".
Patch =
{
	name = "land",
	filepath = "DATA:Sound/Wav/land.wav",
	max_polyphony = 3,
}
