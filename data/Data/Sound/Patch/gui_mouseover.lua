-- Built by content/sound/build_sound.sh: the sound "gui_mouseover".
Patch =
{
	name = "gui_mouseover",
	filepath = "DATA:Sound/Wav/gui_mouseover.wav",
	max_polyphony = 2,
}
