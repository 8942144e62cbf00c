-- Built by content/sound/build_sound.sh: the sound "eat_spit".
Patch =
{
	name = "eat_spit",
	filepath = "DATA:Sound/Wav/eat_spit.wav",
	max_polyphony = 2,
}
