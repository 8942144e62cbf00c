-- Built by content/sound/build_sound.sh: the sound "mood_scared".
Patch =
{
	name = "mood_scared",
	filepath = "DATA:Sound/Wav/mood_scared.wav",
	max_polyphony = 1,
}
