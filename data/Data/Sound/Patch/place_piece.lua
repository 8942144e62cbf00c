-- Built by content/sound/build_sound.sh: the sound "place_piece".
Patch =
{
	name = "place_piece",
	filepath = "DATA:Sound/Wav/place_piece.wav",
	max_polyphony = 2,
}
