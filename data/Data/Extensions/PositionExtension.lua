-- Settings of every PositionExtension unless a blueprint says otherwise.
PositionExtension =
{
	foreground = true,
	background = false,
}
