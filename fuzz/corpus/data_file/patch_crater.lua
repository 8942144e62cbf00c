-- Built by content/sound/build_sound.sh: the sound "crater".
Patch =
{
	name = "crater",
	filepath = "DATA:Sound/Wav/crater.wav",
	max_polyphony = 2,
}
