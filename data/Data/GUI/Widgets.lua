-- Helpers the screen files build their widgets with: buttons that show
-- their art (an object with "default", "enter", "exit" and "click"
-- motions), words, panels, dialogs, lists and the dialogs every building
-- screen shares. Sizes are those of the pictures content/art/gui.py draws.

local function Canvas(size)
	local c = math.ceil(size * 1.1) + 8
	return c + c % 2
end

local Sounds = { enter = { patch = "gui_mouseover", volume = 0 }, click = { patch = "gui_click", volume = 0 } }

-- Dark brown, as the outlines of the art.
Ink = { r = 0.16, g = 0.11, b = 0.10 }

-- A round button of the given diameter centred at (cx, cy).
function RoundButton(name, piece, diameter, cx, cy, visible)
	local c = Canvas(diameter)
	local m = (c - diameter) / 2
	return
	{
		name = name, visible = visible ~= false,
		position = { cx - c / 2, cy - c / 2 }, width = c, height = c,
		button_ext = {}, object_ext = { object = "gui_" .. piece }, sound_ext = Sounds,
		hit_top_left = { m, m }, hit_bottom_right = { c - m, c - m },
	}
end

-- A button with its words in the picture, centred at (cx, cy).
function PillButton(name, piece, width, height, cx, cy)
	local w, h = Canvas(width), Canvas(height)
	local mx, my = (w - width) / 2, (h - height) / 2
	return
	{
		name = name, position = { cx - w / 2, cy - h / 2 }, width = w, height = h,
		button_ext = {}, text_ext = {}, object_ext = { object = "gui_" .. piece }, sound_ext = Sounds,
		hit_top_left = { mx, my }, hit_bottom_right = { w - mx, h - my },
	}
end

-- A level's button on the level map: a golden frame 170 by 112 centred at
-- (cx, cy), its look set by the game (won, open or locked), with the
-- level's number and name on it.
function LevelButton(name, cx, cy)
	local w, h = Canvas(170), Canvas(112)
	local mx, my = (w - 170) / 2, (h - 112) / 2
	return
	{
		name = name, position = { cx - w / 2, cy - h / 2 }, width = w, height = h,
		button_ext = {}, object_ext = { object = "gui_level_open" }, sound_ext = Sounds,
		hit_top_left = { mx, my }, hit_bottom_right = { w - mx, h - my },
		parent_ext =
		{
			children =
			{
				Label(name .. "Number", "", mx + 10, my + 6, 150, 42, "title"),
				Label(name .. "Name", "", mx + 6, my + 50, 158, 48, "large"),
			},
		},
	}
end

-- Words that the pointer passes through (the hit region is empty).
function Label(name, text, x, y, width, height, style, colour)
	colour = colour or Ink
	return
	{
		name = name, position = { x, y }, width = width, height = height,
		text_ext = { text = text, style = style or "", align = "centre", autowrap = true,
		             r = colour.r, g = colour.g, b = colour.b },
		hit_top_left = { 0, 0 }, hit_bottom_right = { -1, -1 },
	}
end

-- A picture that takes no input.
function Picture(name, piece, x, y, width, height, visible)
	return
	{
		name = name, visible = visible ~= false, position = { x, y }, width = width, height = height,
		object_ext = { object = "gui_" .. piece },
		hit_top_left = { 0, 0 }, hit_bottom_right = { -1, -1 },
	}
end

-- Lists inside lists (a list box with its well) become one list.
local function Flatten(list)
	local flat = {}
	for _, w in ipairs(list) do
		if w.name then flat[#flat + 1] = w else for _, v in ipairs(w) do flat[#flat + 1] = v end end
	end
	return flat
end

-- A modal dialog on a panel picture, centred on the screen. Pictures are
-- stored in textures of whole powers of two; the hit region keeps to the
-- panel.
function Dialog(name, panel, width, height, children)
	return
	{
		name = name, position = { (1024 - width) / 2, (768 - height) / 2 }, width = width, height = height,
		parent_ext = { children = Flatten(children) }, modal_ext = {}, object_ext = { object = "gui_" .. panel },
		hit_top_left = { 0, 0 }, hit_bottom_right = { width, height },
	}
end

-- A yes / no question.
function Question(name, question)
	return Dialog(name, "panel_small", 440, 230,
	{
		Label(name .. "Text", question, 30, 40, 380, 80, "title"),
		PillButton(name .. "Yes", "yes", 140, 50, 130, 170),
		PillButton(name .. "No", "no", 140, 50, 310, 170),
	})
end

-- A vertical scroll bar for a list `height` high, at the list's right edge.
function VerticalScrollBar(name, x, height)
	return
	{
		name = name, position = { x, 4 }, width = 34, height = height - 8,
		parent_ext =
		{
			children =
			{
				RoundButton(name .. "Back", "arrow_up", 28, 17, 17),
				RoundButton(name .. "On", "arrow_down", 28, 17, height - 25),
				Picture(name .. "Thumb", "scroll_thumb", 0, 40, 40, 22),
			},
		},
		scrollbar_ext =
		{
			start_point = { 0.5, 0.2 }, end_point = { 0.5, 0.8 }, scroller_offset = { -20, -11 },
			up_button = name .. "On", down_button = name .. "Back", scroller = name .. "Thumb",
		},
	}
end

-- A list of words on a light well (the well lies below, as a picture),
-- with its scroll bar; `extra` adds list keys.
function TextList(name, x, y, canSelect, extra)
	local list = { can_select = canSelect == true, item_offset = { 14, 10 },
	               scrollbar = name .. "ScrollBar" }
	for k, v in pairs(extra or {}) do list[k] = v end
	return
	{
		{
			name = name, position = { x, y }, width = 330, height = 210,
			parent_ext = { children = { VerticalScrollBar(name .. "ScrollBar", 344, 250) } },
			listbox_ext = list,
		},
		Picture(name .. "Well", "well_list", x, y, 380, 250),
	}
end

-- A line of text to type into, on its well; max_length is the longest text
-- in pixels (340, the box's width, unless given: a longer line scrolls
-- sideways with the caret).
function EditBox(name, x, y, max_length)
	return
	{
		{
			name = name, position = { x + 14, y + 14 }, width = 352, height = 24,
			text_ext = { can_edit = true, max_length = max_length or 340, r = Ink.r, g = Ink.g, b = Ink.b },
		},
		Picture(name .. "Well", "well_edit", x, y, 380, 48),
	}
end

-- The screen's message box.
function MessageBoxWidget()
	return Dialog("MessageBox", "panel_small", 440, 230,
	{
		Label("MessageBoxText", "", 30, 30, 380, 100),
		PillButton("MessageBoxOk", "ok", 140, 50, 130, 170),
		PillButton("MessageBoxCancel", "cancel", 140, 50, 310, 170),
	})
end

-- The object tooltip: a header and a body on a pale note.
function TooltipWidget()
	return
	{
		name = "ObjectTooltip", width = 256, height = 128,
		parent_ext =
		{
			children =
			{
				Label("ObjectTooltipHeader", "", 12, 8, 236, 20, "bold"),
				{
					name = "ObjectTooltipBody", position = { 12, 30 }, width = 236, height = 24,
					text_ext = { text = "", style = "tiny", autowrap = true, elastic_height = true,
					             r = Ink.r, g = Ink.g, b = Ink.b },
					hit_top_left = { 0, 0 }, hit_bottom_right = { -1, -1 },
				},
				{ name = "ObjectTooltipMargin", position = { 248, 54 }, width = 12, height = 10,
				  hit_top_left = { 0, 0 }, hit_bottom_right = { -1, -1 } },
			},
		},
		object_ext = { object = "gui_panel_tooltip" },
		tooltip_ext = { waittime = 0.4, lifetime = 0, offset = { 18, 18 },
		                header_widget = "ObjectTooltipHeader", body_widget = "ObjectTooltipBody" },
	}
end

-- The six speed buttons, plain and selected, centred on (cx, cy); medium
-- is selected at first.
function SpeedButtons(cx, cy)
	local list = {}
	local speeds = { { "Slow", "slow", -58 }, { "Medium", "medium", 0 }, { "Fast", "fast", 58 } }
	for _, s in ipairs(speeds) do
		list[#list + 1] = RoundButton("Speed" .. s[1] .. "Button", "speed_" .. s[2], 46, cx + s[3], cy, s[1] ~= "Medium")
		list[#list + 1] = RoundButton("Speed" .. s[1] .. "SelectedButton", "speed_" .. s[2] .. "_selected", 46,
		                              cx + s[3], cy, s[1] == "Medium")
	end
	return list
end

-- The dialogs of the in-game menu.
function GameMenuWidgets()
	return
	{
		Dialog("GameMenuDialog", "panel_tall", 460, 470,
		{
			Label("GameMenuTitle", "Menu", 30, 30, 400, 50, "title"),
			PillButton("GameMenuReturn", "menu_return", 260, 52, 230, 112),
			PillButton("GameMenuHint", "menu_hint", 260, 52, 230, 170),
			PillButton("GameMenuMap", "menu_map", 260, 52, 230, 228),
			PillButton("GameMenuOpen", "menu_open", 260, 52, 230, 286),
			PillButton("GameMenuSave", "menu_save", 260, 52, 230, 344),
			PillButton("GameMenuMainMenu", "menu_main", 260, 52, 230, 402),
			PillButton("GameMenuExit", "menu_exit", 260, 52, 230, 460),
		}),
		Question("ReturnToMapDialog", "Leave for the level map?"),
		Question("QuitDialog", "Quit the game?"),
		Question("ReturnToMainMenuDialog", "Leave for the main menu?"),
		Dialog("SaveAsDialog", "panel_medium", 460, 300,
		{
			Label("SaveAsTitle", "Save the level as", 30, 30, 400, 50, "title"),
			EditBox("SaveAsEditBox", 40, 110),
			PillButton("SaveAsAcceptButton", "accept", 140, 50, 140, 236),
			PillButton("SaveAsCancelButton", "cancel", 140, 50, 320, 236),
		}),
		Dialog("LoadLevelDialog", "panel_tall", 460, 470,
		{
			Label("LoadLevelTitle", "Open a level", 30, 24, 400, 50, "title"),
			TextList("LoadLevelListBox", 40, 90),
			PillButton("LoadLevelBackButton", "back", 140, 50, 230, 400),
		}),
		Dialog("LoadConfirmDialog", "panel_small", 440, 230,
		{
			Label("LoadConfirmTitle", "Open this level?", 30, 24, 380, 50, "title"),
			Label("LoadConfirmText", "", 30, 80, 380, 40),
			PillButton("LoadConfirmDialogYes", "yes", 140, 50, 130, 170),
			PillButton("LoadConfirmDialogNo", "no", 140, 50, 310, 170),
		}),
	}
end

-- Appends every element of each list to the first.
function Join(first, ...)
	for _, list in ipairs({ ... }) do
		for _, w in ipairs(list) do first[#first + 1] = w end
	end
	return first
end
