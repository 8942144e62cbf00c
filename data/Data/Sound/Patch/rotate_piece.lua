-- Built by content/sound/build_sound.sh: the sound "rotate_piece".
Patch =
{
	name = "rotate_piece",
	filepath = "DATA:Sound/Wav/rotate_piece.wav",
	max_polyphony = 2,
}
