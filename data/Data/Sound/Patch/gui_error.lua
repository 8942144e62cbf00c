-- Built by content/sound/build_sound.sh: the sound "gui_error".
Patch =
{
	name = "gui_error",
	filepath = "DATA:Sound/Wav/gui_error.wav",
	max_polyphony = 1,
}
