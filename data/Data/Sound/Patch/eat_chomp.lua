-- Built by content/sound/build_sound.sh: the sound "eat_chomp".
Patch =
{
	name = "eat_chomp",
	filepath = "DATA:Sound/Wav/eat_chomp.wav",
	max_polyphony = 2,
}
