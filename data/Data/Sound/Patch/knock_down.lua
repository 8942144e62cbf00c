-- Built by content/sound/build_sound.sh: the sound "knock_down".
Patch =
{
	name = "knock_down",
	filepath = "DATA:Sound/Wav/knock_down.wav",
	max_polyphony = 2,
}
