-- The screen of a simulation run: the control panel along the bottom with
-- Zubo's head (its mood), the speed buttons and the red stop button; the
-- menu top right; the win dialog.
-- The helpers lie beside this file (LoadFile takes a real path).
local here = string.match(debug.getinfo(1, "S").source, "^@?(.*[/\\])") or ""
LoadFile(here .. "Widgets.lua")

background = "meadow.tga"
foreground = ""
worldspace_topleft = { 0, 0 }
worldspace_bottomright = { 1024, 768 }
miscellaneous = { screen_bounds = { 1024, 768 } }
tooltip = "ObjectTooltip"

widgets = Join(
{
	MessageBoxWidget(),
	Dialog("WinDialog", "panel_win", 460, 280,
	{
		Label("WinDialogTitle", "Well done!", 30, 36, 400, 50, "title"),
		Label("WinDialogText", "Zubo reached the goal. On to the next puzzle!", 40, 100, 380, 60),
		PillButton("WinDialogOk", "continue", 150, 56, 230, 216),
	}),
},
GameMenuWidgets(),
{
	RoundButton("MenuButton", "menu", 60, 986, 40),
	{
		name = "ZuboHead", position = { 28, 688 }, width = 64, height = 64,
		object_ext = { object = "gui_zubo_head" },
		hit_top_left = { 0, 0 }, hit_bottom_right = { -1, -1 },
	},
	RoundButton("StopButton", "stop", 84, 950, 718),
	Label("SpeedLabel", "Speed", 360, 706, 80, 24),
},
SpeedButtons(512, 720),
{
	Picture("ControlPanel", "panel_control", 0, 672, 1024, 96),
	TooltipWidget(),
})
