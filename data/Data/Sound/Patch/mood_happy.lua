-- Built by content/sound/build_sound.sh: the sound "mood_happy".
Patch =
{
	name = "mood_happy",
	filepath = "DATA:Sound/Wav/mood_happy.wav",
	max_polyphony = 1,
}
