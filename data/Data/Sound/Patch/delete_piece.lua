-- Built by content/sound/build_sound.sh: the sound "delete_piece".
Patch =
{
	name = "delete_piece",
	filepath = "DATA:Sound/Wav/delete_piece.wav",
	max_polyphony = 2,
}
