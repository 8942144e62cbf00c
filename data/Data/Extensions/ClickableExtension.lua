-- Settings of every ClickableExtension unless a blueprint says otherwise.
ClickableExtension =
{
	use_zone_one = false,
	zone_one_left = 0,
	zone_one_top = 0,
	zone_one_right = 0,
	zone_one_bottom = 0,
	use_zone_two = false,
	zone_two_left = 0,
	zone_two_top = 0,
	zone_two_right = 0,
	zone_two_bottom = 0,
	use_zone_three = false,
	zone_three_left = 0,
	zone_three_top = 0,
	zone_three_right = 0,
	zone_three_bottom = 0,
}
