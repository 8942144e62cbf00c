-- Settings of every CanBeAttachedExtension unless a blueprint says otherwise.
CanBeAttachedExtension =
{
	attacheable_type = "",
	must_be_attached = false,
	force_facing = false,
}
