-- Built by content/sound/build_sound.sh: the sound "gui_leave".
Patch =
{
	name = "gui_leave",
	filepath = "DATA:Sound/Wav/gui_leave.wav",
	max_polyphony = 2,
}
