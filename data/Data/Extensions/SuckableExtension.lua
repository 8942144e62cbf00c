-- Settings of every SuckableExtension unless a blueprint says otherwise.
SuckableExtension =
{
	tolerance = 1,
}
