-- The player's building screen: the shelf along the bottom holds the
-- pieces of the puzzle (the conveyor list, scrolled by its bar or by the
-- gears beside it); Zubo's head and the big green play button sit at its
-- right end; the speed buttons top left and the menu top right; the radial
-- menu appears around a selected piece. The world is the whole screen
-- above the shelf.
-- The helpers lie beside this file (LoadFile takes a real path).
local here = string.match(debug.getinfo(1, "S").source, "^@?(.*[/\\])") or ""
LoadFile(here .. "Widgets.lua")

background = "meadow.tga"
foreground = ""
worldspace_topleft = { 0, 0 }
worldspace_bottomright = { 1024, 768 }
miscellaneous = { screen_bounds = { 1024, 768 } }
tooltip = "ObjectTooltip"

-- The pieces in the building screens' radial menu.
function RadialMenuWidget(extra)
	local children =
	{
		RoundButton("RadialStretchButton", "radial_stretch", 52, 0, 0),
		RoundButton("RadialFlipButton", "radial_flip", 52, 0, 0),
		RoundButton("RadialRotateButton", "radial_rotate", 52, 0, 0),
		RoundButton("RadialLockButton", "radial_lock", 52, 0, 0),
		RoundButton("RadialEmotionButton", "radial_emotion", 52, 0, 0),
	}
	local items = { "RadialStretchButton", "RadialFlipButton", "RadialRotateButton", "RadialLockButton", "RadialEmotionButton" }
	for _, w in ipairs(extra or {}) do
		children[#children + 1] = w
		items[#items + 1] = w.name
	end
	return
	{
		name = "RadialMenu", visible = false, position = { 512, 300 }, width = 2, height = 2,
		parent_ext = { children = children },
		radial_ext = { radius = 74, items = items },
		hit_top_left = { 0, 0 }, hit_bottom_right = { -1, -1 },
	}
end

-- The shelf with the conveyor list, the gears, Zubo's head and play.
function ShelfWidgets()
	return
	{
		{
			name = "ConveyerListBox", position = { 196, 650 }, width = 568, height = 84,
			parent_ext =
			{
				children =
				{
					{
						name = "ConveyerScrollBar", position = { 0, 86 }, width = 568, height = 22,
						parent_ext =
						{
							children =
							{
								RoundButton("ConveyerScrollLeft", "arrow_left", 28, 14, 11),
								RoundButton("ConveyerScrollRight", "arrow_right", 28, 554, 11),
								Picture("ConveyerScrollThumb", "scroll_thumb", 40, 0, 40, 22),
							},
						},
						scrollbar_ext =
						{
							start_point = { 0.08, 0.5 }, end_point = { 0.92, 0.5 }, scroller_offset = { -20, -11 },
							up_button = "ConveyerScrollRight", down_button = "ConveyerScrollLeft",
							scroller = "ConveyerScrollThumb",
						},
					},
				},
			},
			listbox_ext = { horizontal = true, item_width = 84, item_height = 84, scrollbar = "ConveyerScrollBar" },
		},
		{
			name = "Contraption", position = { 62, 646 }, width = 96, height = 96,
			object_ext = { object = "gui_contraption" },
			hit_top_left = { 0, 0 }, hit_bottom_right = { -1, -1 },
		},
		{
			name = "ZuboHead", position = { 812, 660 }, width = 64, height = 64,
			object_ext = { object = "gui_zubo_head" },
			hit_top_left = { 0, 0 }, hit_bottom_right = { -1, -1 },
		},
		RoundButton("PlayButton", "play", 84, 950, 694),
		Picture("BottomGroup", "panel_toolbar", 0, 628, 1024, 140),
	}
end

widgets = Join(
{
	MessageBoxWidget(),
},
GameMenuWidgets(),
{
	Label("HintText", "Drag pieces from the shelf into the level, then press the green button!",
	      252, 12, 520, 48),
	Picture("HintPanel", "panel_hint", 222, 14, 580, 44),
	-- The level's number and name ("3 · Feed the whale"), set by the game;
	-- the hint text above becomes the level's goal.
	Label("LevelTitle", "", 222, 62, 580, 22, "large"),
	-- The name's plate, so that it reads on every sky; the game stretches
	-- its middle to the name's length and shows it.
	Picture("LevelTitlePlateLeft", "plate_title_left", 222, 63, 32, 32, false),
	Picture("LevelTitlePlate", "plate_title_middle", 254, 63, 8, 32, false),
	Picture("LevelTitlePlateRight", "plate_title_right", 262, 63, 32, 32, false),
	RoundButton("MenuButton", "menu", 60, 986, 40),
	-- Undo and redo (Ctrl+Z, Ctrl+Y), greyed while there is nothing to do.
	RoundButton("UndoButton", "arrow_left", 40, 852, 40),
	RoundButton("RedoButton", "arrow_right", 40, 902, 40),
},
SpeedButtons(98, 40),
{ RadialMenuWidget() },
ShelfWidgets(),
{ TooltipWidget() })
