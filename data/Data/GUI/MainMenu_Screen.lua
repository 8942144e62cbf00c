-- The main menu: the title, Zubo, a big "Play!" that opens the list of
-- players, "Quit", the players' dialogs and the level map a player's
-- choice opens.
-- The helpers lie beside this file (LoadFile takes a real path).
local here = string.match(debug.getinfo(1, "S").source, "^@?(.*[/\\])") or ""
LoadFile(here .. "Widgets.lua")

background = "dusk.tga"
foreground = ""
miscellaneous = { screen_bounds = { 1024, 768 } }
tooltip = "ObjectTooltip"

-- The level map: one chapter a page, five levels a row, four rows; the
-- arrows turn the pages.
local function LevelMapWidget()
	local children =
	{
		Label("LevelMapTitle", "Chapter 1", 40, 22, 900, 50, "title"),
		Label("LevelMapNote", "", 60, 600, 860, 30, "large"),
		RoundButton("LevelMapPrevious", "page_previous", 60, 64, 668),
		RoundButton("LevelMapNext", "page_next", 60, 916, 668),
		PillButton("LevelMapBack", "back", 140, 50, 380, 668),
		PillButton("LevelMapPlay", "play_on", 180, 56, 600, 668),
	}
	for i = 0, 19 do
		local row = math.floor(i / 5)
		local column = i - row * 5
		children[#children + 1] = LevelButton("LevelMapLevel" .. (i + 1), 118 + column * 186, 146 + row * 120)
	end
	local map = Dialog("LevelMapDialog", "panel_map", 980, 720, children)
	return map
end

widgets = Join(
{
	MessageBoxWidget(),
	LevelMapWidget(),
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
