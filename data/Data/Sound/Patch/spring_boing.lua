-- Built by content/sound/build_sound.sh: the sound "spring_boing".
Patch =
{
	name = "spring_boing",
	filepath = "DATA:Sound/Wav/spring_boing.wav",
	max_polyphony = 2,
}
