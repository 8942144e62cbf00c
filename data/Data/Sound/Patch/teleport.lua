-- Built by content/sound/build_sound.sh: the sound "teleport".
Patch =
{
	name = "teleport",
	filepath = "DATA:Sound/Wav/teleport.wav",
	max_polyphony = 2,
}
