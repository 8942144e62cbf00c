-- Built by content/sound/build_sound.sh: the sound "select_piece".
Patch =
{
	name = "select_piece",
	filepath = "DATA:Sound/Wav/select_piece.wav",
	max_polyphony = 2,
}
