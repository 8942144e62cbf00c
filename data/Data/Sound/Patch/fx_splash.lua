-- Built by content/sound/build_sound.sh: the sound "fx_splash".
Patch =
{
	name = "fx_splash",
	filepath = "DATA:Sound/Wav/fx_splash.wav",
	max_polyphony = 2,
}
