-- Built by content/sound/build_sound.sh: the sound "fx_sparks".
Patch =
{
	name = "fx_sparks",
	filepath = "DATA:Sound/Wav/fx_sparks.wav",
	max_polyphony = 4,
}
