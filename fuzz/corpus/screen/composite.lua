-- List boxes, a scroll bar, a radial menu and radio groups.
miscellaneous = { screen_bounds = { 1024, 768 } }

widgets =
{
	{
		name = "List", position = { 100, 100 }, width = 200, height = 50,
		parent_ext =
		{
			children =
			{
				{
					name = "ListBar", position = { 180, 0 }, width = 20, height = 40,
					parent_ext =
					{
						children =
						{
							{ name = "ListUp", position = { 0, 30 }, width = 20, height = 10, button_ext = {} },
							{ name = "ListDown", position = { 0, 0 }, width = 20, height = 10, button_ext = {} },
							{ name = "ListThumb", position = { 0, 10 }, width = 20, height = 10, drag_ext = {} },
						},
					},
					scrollbar_ext =
					{
						range_start = 0, range_end = 10, start_point = { 0, 0.25 }, end_point = { 0, 0.75 },
						up_button = "ListUp", down_button = "ListDown", scroller = "ListThumb",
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
				{ name = "W0", width = 20, height = 20, button_ext = {} },
				{ name = "W1", width = 20, height = 20, visible = false, button_ext = {} },
				{ name = "W2", width = 20, height = 20, button_ext = {} },
				{ name = "W3", width = 20, height = 20, visible = false, button_ext = {} },
				{ name = "W4", width = 20, height = 20, button_ext = {} },
			},
		},
		radial_ext = { radius = 100, items = { "W0", "W1", "W2", "W3", "W4" } },
	},
	{
		name = "Speeds", position = { 700, 100 }, width = 200, height = 40,
		parent_ext =
		{
			children =
			{
				{ name = "Slow", position = { 0, 0 }, width = 60, height = 40, button_ext = { num_modes = 2 } },
				{ name = "Medium", position = { 70, 0 }, width = 60, height = 40, button_ext = { num_modes = 2 } },
				{ name = "Fast", position = { 140, 0 }, width = 60, height = 40, button_ext = { num_modes = 2 } },
			},
		},
		radio_ext = { items = { "Slow", "Medium", "Fast" }, index = 1 },
	},
	{
		name = "Overflowing", position = { 700, 200 }, width = 200, height = 40,
		parent_ext = { children = { { name = "Only", width = 60, height = 40, button_ext = {} } } },
		radio_ext = { items = { "Only" }, index = 1 },
	},
}
