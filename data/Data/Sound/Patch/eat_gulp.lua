-- Built by content/sound/build_sound.sh: the sound "eat_gulp".
Patch =
{
	name = "eat_gulp",
	filepath = "DATA:Sound/Wav/eat_gulp.wav",
	max_polyphony = 2,
}
