-- Built by content/sound/build_sound.sh: the sound "gui_click".
Patch =
{
	name = "gui_click",
	filepath = "DATA:Sound/Wav/gui_click.wav",
	max_polyphony = 2,
}
