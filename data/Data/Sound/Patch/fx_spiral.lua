-- Built by content/sound/build_sound.sh: the sound "fx_spiral".
Patch =
{
	name = "fx_spiral",
	filepath = "DATA:Sound/Wav/fx_spiral.wav",
	max_polyphony = 2,
}
