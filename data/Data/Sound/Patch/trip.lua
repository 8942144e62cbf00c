-- Built by content/sound/build_sound.sh: the sound "trip".
Patch =
{
	name = "trip",
	filepath = "DATA:Sound/Wav/trip.wav",
	max_polyphony = 2,
}
