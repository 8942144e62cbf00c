-- Settings of every TeleporterExtension unless a blueprint says otherwise.
TeleporterExtension =
{
	enabled = true,
	radius = 40,
	delay = 1,
	queue_size = 1,
	poofin_fx = "",
	poofout_fx = "",
}
