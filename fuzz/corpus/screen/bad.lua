-- A screen full of mistakes: each must be reported and skipped while the
-- rest loads.
miscellaneous = { }
tooltip = 7

widgets =
{
	{ name = "Good", width = 10, height = 10 },
	{ width = 10, height = 10 },
	{ name = "Flat", width = 0, height = 10 },
	{ name = "Strange", width = 10, height = 10, wobble_ext = {} },
	{ name = "WrongTypes", width = "wide", height = 10 },
	{ name = "BadButton", width = 10, height = 10, button_ext = 5 },
	{ name = "List", width = 100, height = 100, listbox_ext = { scrollbar = "Missing" }, parent_ext = { children = { } } },
	"not a widget",
	{ name = "Lonely", width = 10, height = 10, radio_ext = { items = { "Nobody" } } },
	{ name = "Wheel", width = 10, height = 10, parent_ext = { children = { } }, radial_ext = { items = { "Ghost" } } },
}

-- A widget that holds itself as its own child.
local loop = { name = "Loop", width = 10, height = 10 }
loop.parent_ext = { children = { loop } }
widgets[#widgets + 1] = loop
widgets[#widgets + 1] = { name = "good", width = 20, height = 20 }
