-- The level editor's screen: the building screen with every piece on the
-- shelf, the properties button top right, a platform item in the
-- radial menu, and the editor's dialogs.
-- The helpers lie beside this file (LoadFile takes a real path).
local here = string.match(debug.getinfo(1, "S").source, "^@?(.*[/\\])") or ""
LoadFile(here .. "Builder_Screen.lua")

-- Buttons the editor keeps for later but that do nothing yet stay hidden.
local function Hidden(widget)
	widget.visible = false
	return widget
end

widgets = Join(
{
	MessageBoxWidget(),
},
GameMenuWidgets(),
{
	Dialog("LevelPropertiesDialog", "panel_tall", 460, 470,
	{
		Label("LevelPropertiesTitle", "Level", 30, 30, 400, 50, "title"),
		PillButton("LevelPropertiesBackgroundButton", "background", 260, 52, 230, 110),
		PillButton("LevelPropertiesForegroundButton", "foreground", 260, 52, 230, 180),
		Hidden(PillButton("LevelPropertiesBuildMusicButton", "music", 260, 52, 230, 250)),
		-- Where the hidden music button stands, so that no gap is left.
		Label("LevelPropertiesHintLabel", "Hint for a stuck player:", 40, 250, 380, 28),
		-- A hint is a sentence or two: far longer than the box.
		EditBox("LevelPropertiesHintEditBox", 40, 278, 4000),
		PillButton("LevelPropertiesReturnButton", "done", 260, 52, 230, 410),
	}),
	Dialog("ImageSelectDialog", "panel_tall", 460, 470,
	{
		Label("CurrentImageText", "", 30, 24, 400, 50),
		TextList("ImageSelectListBox", 40, 90, true),
		PillButton("AcceptImageSelectButton", "accept", 140, 50, 140, 400),
		PillButton("CancelImageSelectButton", "cancel", 140, 50, 320, 400),
	}),
	Dialog("PlatformPropertiesDialog", "panel_tall", 460, 470,
	{
		Label("PlatformPropertiesTitle", "Platform look", 30, 24, 400, 50, "title"),
		TextList("PlatformPropertiesListBox", 40, 90, true, { item_width = 300, item_height = 80 }),
		PillButton("PlatformPropertiesApplyButton", "apply", 140, 50, 140, 400),
		PillButton("PlatformPropertiesCancelButton", "cancel", 140, 50, 320, 400),
	}),
	Label("HintText", "Level editor: place any piece, then save it from the menu.", 252, 12, 520, 48),
	Picture("HintPanel", "panel_hint", 222, 14, 580, 44),
	RoundButton("MenuButton", "menu", 60, 986, 40),
	RoundButton("PropertiesButton", "properties", 52, 918, 40),
	RoundButton("DefaultLockButton", "default_lock", 52, 856, 40, false),
},
SpeedButtons(98, 40),
{
	RadialMenuWidget({ RoundButton("RadialPlatformPropertiesButton", "radial_platform", 52, 0, 0) }),
},
ShelfWidgets(),
{ TooltipWidget() })
