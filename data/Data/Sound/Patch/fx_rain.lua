-- Built by content/sound/build_sound.sh: the sound "fx_rain".
Patch =
{
	name = "fx_rain",
	filepath = "DATA:Sound/Wav/fx_rain.wav",
	max_polyphony = 1,
}
