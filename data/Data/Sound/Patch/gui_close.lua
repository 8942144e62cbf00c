-- Built by content/sound/build_sound.sh: the sound "gui_close".
Patch =
{
	name = "gui_close",
	filepath = "DATA:Sound/Wav/gui_close.wav",
	max_polyphony = 1,
}
