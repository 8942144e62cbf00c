-- A small screen for the toolkit's tests: buttons that overlap, a panel with
-- children (one hidden, one disabled, one with a small hit region), a modal
-- dialog, the message box, a tooltip and a widget that can be dragged.
miscellaneous = { screen_bounds = { 1024, 768 } }
tooltip = "Tip"
background = "meadow.tga"

widgets =
{
	{ name = "Front", position = { 100, 100 }, width = 100, height = 50, button_ext = {} },
	{ name = "Back", position = { 50, 50 }, width = 300, height = 300, button_ext = { num_modes = 3 } },
	{
		name = "Panel", position = { 400, 100 }, width = 200, height = 200,
		button_ext = {},
		parent_ext =
		{
			children =
			{
				{ name = "InnerButton", position = { 10, 10 }, width = 50, height = 20, button_ext = {} },
				{ name = "HiddenChild", visible = false, position = { 100, 10 }, width = 50, height = 20, button_ext = {} },
				{ name = "DisabledChild", enabled = false, position = { 10, 100 }, width = 50, height = 20, button_ext = {} },
				{ name = "Edge", position = { 100, 100 }, width = 40, height = 40,
				  hit_top_left = { 10, 10 }, hit_bottom_right = { 20, 20 }, button_ext = {} },
				{ name = "Relative", relative_position = { 0.5, 0.25 }, width = 10, height = 10 },
				{ name = "Both", relative_position = { 0.5, 0.25 }, position = { 3, 4 }, width = 10, height = 10 },
			},
		},
	},
	{ name = "Loose", relative_position = { 0.5, 0.5 }, width = 10, height = 10 },
	{
		name = "Dialog", position = { 600, 400 }, width = 200, height = 100,
		parent_ext = { children = { { name = "DialogOk", position = { 10, 60 }, width = 80, height = 30, button_ext = {} } } },
		modal_ext = {},
	},
	{
		name = "MessageBox", position = { 300, 300 }, width = 300, height = 150,
		parent_ext =
		{
			children =
			{
				{ name = "MessageBoxText", position = { 10, 10 }, width = 280, height = 60, text_ext = {} },
				{ name = "MessageBoxOk", position = { 10, 100 }, width = 80, height = 30, button_ext = {} },
				{ name = "MessageBoxCancel", position = { 200, 100 }, width = 80, height = 30, button_ext = {} },
			},
		},
		modal_ext = {},
	},
	{
		name = "Tip", width = 100, height = 40,
		parent_ext =
		{
			children =
			{
				{ name = "TipHeader", width = 80, height = 20, text_ext = {} },
				{ name = "TipBody", position = { 0, 20 }, width = 120, height = 30, text_ext = {} },
			},
		},
		tooltip_ext = { waittime = 0.5, lifetime = 0, offset = { 10, 10 }, header_widget = "TipHeader", body_widget = "TipBody" },
	},
	{ name = "Dragger", position = { 0, 600 }, width = 40, height = 40, drag_ext = {} },
}
