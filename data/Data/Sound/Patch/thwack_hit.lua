-- Built by content/sound/build_sound.sh: the sound "thwack_hit".
Patch =
{
	name = "thwack_hit",
	filepath = "DATA:Sound/Wav/thwack_hit.wav",
	max_polyphony = 3,
}
