-- Built by content/sound/build_sound.sh: the sound "fx_smoke".
Patch =
{
	name = "fx_smoke",
	filepath = "DATA:Sound/Wav/fx_smoke.wav",
	max_polyphony = 2,
}
