-- Built by content/sound/build_sound.sh: the sound "gui_open".
Patch =
{
	name = "gui_open",
	filepath = "DATA:Sound/Wav/gui_open.wav",
	max_polyphony = 1,
}
