-- Built by content/sound/build_sound.sh: the sound "fx_burst".
Patch =
{
	name = "fx_burst",
	filepath = "DATA:Sound/Wav/fx_burst.wav",
	max_polyphony = 4,
}
