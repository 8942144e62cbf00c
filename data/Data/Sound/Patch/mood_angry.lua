-- Built by content/sound/build_sound.sh: the sound "mood_angry".
Patch =
{
	name = "mood_angry",
	filepath = "DATA:Sound/Wav/mood_angry.wav",
	max_polyphony = 1,
}
