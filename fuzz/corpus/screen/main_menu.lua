-- The main menu: the title, Zubo, a big "Play!" that opens the list of
-- players, "Quit", and the players' dialogs.
-- The helpers lie beside this file (LoadFile takes a real path).
local here = string.match(debug.getinfo(1, "S").source, "^@?(.*[/\\])") or ""
LoadFile(here .. "Widgets.lua")

background = "dusk.tga"
foreground = ""
miscellaneous = { screen_bounds = { 1024, 768 } }
tooltip = "ObjectTooltip"

widgets = Join(
{
	MessageBoxWidget(),
	Question("QuitDialog", "Quit the game?"),
	Dialog("NewProfileDialog", "panel_medium", 460, 300,
	{
		Label("NewProfileTitle", "Your name", 30, 30, 400, 50, "title"),
		EditBox("NewProfileEditBox", 40, 110),
		PillButton("NewProfileAcceptButton", "accept", 140, 50, 140, 236),
		PillButton("NewProfileCancelButton", "cancel", 140, 50, 320, 236),
	}),
	Dialog("ProfileSelectDialog", "panel_tall", 460, 470,
	{
		Label("ProfileSelectTitle", "Who is playing?", 30, 24, 400, 50, "title"),
		TextList("ProfileSelectListBox", 40, 90),
		PillButton("ProfileSelectNewButton", "new", 180, 50, 140, 400),
		PillButton("ProfileSelectBackButton", "back", 140, 50, 330, 400),
	}),
	PillButton("StartButton", "start", 260, 76, 512, 420),
	PillButton("QuitButton", "quit", 200, 60, 512, 530),
	Picture("Title", "panel_title", 252, 90, 520, 170),
	{
		name = "ZuboHead", position = { 480, 282 }, width = 64, height = 64,
		object_ext = { object = "gui_zubo_head" },
		hit_top_left = { 0, 0 }, hit_bottom_right = { -1, -1 },
	},
	TooltipWidget(),
})
