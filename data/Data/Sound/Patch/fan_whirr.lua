-- Built by content/sound/build_sound.sh: the sound "fan_whirr".
Patch =
{
	name = "fan_whirr",
	filepath = "DATA:Sound/Wav/fan_whirr.wav",
	max_polyphony = 1,
}
