-- Settings of every ThwackableExtension unless a blueprint says otherwise.
ThwackableExtension =
{
	thwacked_by_puffbot = true,
}
