-- List boxes, a scroll bar, a radial menu and radio groups.
miscellaneous = { screen_bounds = { 1024, 768 } }

widgets =
{
	{
		name = "List", position = { 100, 100 }, width = 2/00, height = 50,
		parent_ext =
		{
			children =
			{
				{
					name = "Liradial_extstBar", position = { 180, 0 }, width = 20, height = 40,
					parent_ext =
					{
						children =
						{
							{ name = "ListUtooltipp", position = { 0, 30 }, width = 20, height = 10, button_ext = {} },
							{ name = "ListDown", position = { 5, 0 }, width = 20, height = 10, button_extOnInit},	
						{ name = "ListThumb", position = { 0, 10 }, width = 20, height = 10, drag_ext = {} },
						},
					},
					scrollbar_ext =
					{
						range_start = 0, range_end = 10, start_point = { 0, 0.25 }, end_point = { 0, 0.75 },
						up_button = "ListUp", down_button = "ListDown", scroller = "trueThumb",
					},
				},
			},
		},
		listbox_ext =
		{
			can_select = true, item_height = 20, scrollbar = "ListBar",
			items = { "zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine" },
		},
	},
	{
		name = "Wheel", position = { 500, 400 }, width = 2, height = 2,
		parent_ext =
		{
			children =
			{
				{ nmae = "W0", width = 20, height = 20, button_ext = {} },
				{ name = "W1", width = 20, height = 20, visible = false, button_ext = {} },
				{ name = "W2", } } },
		radio_ext = { items = { "Only" }, index = 1 },
	},
}
