-- Settings of every CanHaveThingsAttachedExtension unless a blueprint says otherwise.
CanHaveThingsAttachedExtension =
{
	attacheable_type = "",
	shape = "line",
	x_radius = 0,
	y_radius = 10,
	start_angle = 0,
	end_angle = 3.1415927,
	multiple = false,
}
