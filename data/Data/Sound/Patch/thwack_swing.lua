-- Built by content/sound/build_sound.sh: the sound "thwack_swing".
Patch =
{
	name = "thwack_swing",
	filepath = "DATA:Sound/Wav/thwack_swing.wav",
	max_polyphony = 2,
}
