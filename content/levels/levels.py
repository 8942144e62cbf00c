"""The game's levels, written as level files the game and its editor read.

    python3 content/levels/levels.py [DATA_DIR]

Each level below is a short description: its pieces (locked ones are the
puzzle, unlocked ones are what the player gets in the toolbar, placed where
the solution needs them), where Zubo starts, the win condition, the hint
and the tick limit its stored solution must win within. The script writes
"Levels/Game/<name>.lua", "<name>.win" and "LevelOrder.lua" under DATA_DIR
(default: the repository's data/). A level saved from the level editor can
be copied back here by hand; the test suite runs every level in the order
as designed and as the player finds it.

A stored solution is what the hint says, placed as a player following it
would: clear of the ground (the building mode refuses a piece that touches
it) and far enough from where it stops working that a drop 8 units off or
turned 5 degrees still wins. `bash tools/verify_levels.sh` puts every
solution in through the building mode's checks and measures that.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_DATA = os.path.join(os.path.dirname(os.path.dirname(HERE)), "data")


def piece(blueprint, x, y, locked=True, tiles=1, facing=(1, 0), flipped=False, immobile=None, extensions=""):
    return {"blueprint": blueprint, "x": x, "y": y, "locked": locked, "tiles": tiles, "facing": facing,
            "flipped": flipped, "immobile": locked if immobile is None else immobile, "extensions": extensions}


def ground(kind, x, y):
    """A platform showing one of the pictures of "DATA:Animations/Platforms/":
    "meadow" (1024 wide) or "ledge" (512 wide), both 256 high, their grass
    about 60 to 80 units below the picture's top edge; or "shelf", a thin
    slab 512 wide and 128 high, its top about 26 units below the edge."""
    return piece("platform", x, y, extensions='PlatformExtension = { base_image = "DATA:Animations/Platforms/%s.tga" }, '
                 % kind)


def pen(x=150, y=330):
    """A ledge up on the left with a wall at each end: Zubo paces there and
    watches, in levels whose puzzle is not about Zubo. Start Zubo at
    (x, y - 180)."""
    return [ground("ledge", x, y), piece("wall", x - 130, y - 170), piece("wall", x + 180, y - 170)]


def teleporter(x, y, colour, cloned, locked=False):
    """One end of a teleporter pair; the building mode makes the "cloned" end
    beside the other when the player takes a teleporter out of the toolbar."""
    return piece("teleporter", x, y, locked=locked,
                 extensions="TeleporterExtension = { colour = %d, cloned = %s }, " % (colour, "true" if cloned else "false"))


# The colour every level piece is drawn with ("Night"): daylight draws them as
# they are; a night level darkens them, and only lamps show them.
DAYLIGHT = 0xFFFFFFFF


def night_colour(brightness):
    """A night level's colour: the pieces at brightness (0..255) of their
    daylight look, a little bluer."""
    blue = min(255, brightness + brightness // 4)
    return 0xFF000000 | (brightness << 16) | (brightness << 8) | blue


class Level:
    def __init__(self, name, teaches, goal, hint, win, ticks, zubo, pieces, background="meadow.tga",
                 music=("Tinker", "Workshop"), gravity=50, mood=0, night=DAYLIGHT):
        self.name = name
        self.teaches = teaches
        self.goal = goal
        self.hint = hint
        self.win = win
        self.ticks = ticks
        self.zubo = zubo
        self.pieces = pieces
        self.background = background
        self.music = music
        self.gravity = gravity
        self.mood = mood
        self.night = night


def lua_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def object_text(key, p, ident):
    fx, fy = p["facing"]
    return ("\t\t%s = { blueprint = %s, Object = { posx = %g, posy = %g, id = %d, facingx = %g, facingy = %g, "
            "num_tiles = %d, flipped = %s,\n\t\t\tExtensions = { %sLevelEditor = { immobile = %s, locked = %s%s } } } },\n"
            % (key, lua_string(p["blueprint"]), p["x"], p["y"], ident, fx, fy, p["tiles"],
               "true" if p["flipped"] else "false", p.get("extensions", ""), "true" if p["immobile"] else "false",
               "true" if p["locked"] else "false", ", spare = true" if p.get("spare") else ""))


def level_text(level):
    out = ["-- %s: %s\n" % (level.name, level.teaches),
           "-- Written by content/levels/levels.py.\n",
           "Level =\n{\n\tVersion = 1000,\n\tProperties =\n\t{\n",
           "\t\tBackgroundPicture = %s,\n" % lua_string(level.background),
           '\t\tForegroundPicture = "",\n',
           "\t\tgravity = %g,\n" % level.gravity,
           "\t\tGoal = %s,\n" % lua_string(level.goal),
           "\t\tHint = %s,\n" % lua_string(level.hint),
           "\t\tBuildMusic = { %s },\n" % ", ".join(
               "music%d = %s" % (i, lua_string(song)) for i, song in enumerate(level.music)),
           "\t},\n\tObjects =\n\t{\n"]
    for i, p in enumerate(level.pieces):
        out.append(object_text("object%d" % (i + 1), p, i + 1))
    out.append("\t},\n\tEmotionManager =\n\t{\n\t\tObjects =\n\t\t{\n")
    zx, zy = level.zubo[0], level.zubo[1]
    flipped = len(level.zubo) > 2 and level.zubo[2]
    # The three bodies of Zubo, under the names the eaters and edibles know.
    for k, (key, body) in enumerate((("HappyZubo", "zubo_happy"), ("ScaredZubo", "zubo_scared"),
                                     ("AngryZubo", "zubo_angry"))):
        out.append("\t" + object_text(key, piece(body, zx, zy, flipped=flipped), 100 + k))
    out.append("\t\t},\n\t\temotionenum = %d,\n\t},\n\tNight = %d,\n}\n" % (level.mood, level.night))
    return "".join(out)


# With LEVEL_TRACE=N in the environment every ".win" also prints where Zubo
# is, and its mood, every N ticks: a help while a level is being designed.
TRACE = """
local designed_update, trace_ticks = Update, 0
Update = function()
	designed_update()
	trace_ticks = trace_ticks + 1
	local zubo = GoalUtils.Zubo()
	if zubo ~= nil and trace_ticks %% %d == 0 then
		local p = zubo:GetPosition()
		local model = zubo:GetMotionModel()
		Print(string.format("tick %%d: Zubo %%s at %%.0f, %%.0f (%%s)", trace_ticks, GoalUtils.ZuboMood() or "?", p.x, p.y,
			model and model:GetCurrentMotionName() or "-"))
		for name in string.gmatch("%s", "[%%w_]+") do
			for _, piece in ipairs(GoalUtils.ObjectsOf(name)) do
				local q = piece:GetPosition()
				local v = piece:GetVelocity()
				Print(string.format("    %%s at %%.0f, %%.0f v %%.1f, %%.1f%%s", name, q.x, q.y, v.x, v.y, GoalUtils.InPlay(piece) and "" or " (gone)"))
			end
		end
	end
end
"""


def win_text(level):
    text = "-- %s: %s\n-- ticks: %d\n%s\n" % (level.name, level.goal, level.ticks, level.win.strip())
    if os.environ.get("LEVEL_TRACE"):
        text += TRACE % (int(os.environ["LEVEL_TRACE"]), os.environ.get("LEVEL_TRACE_PIECES", ""))
    return text


# Win conditions more than one level shares.
WHALE_FED = """
-- Won once the whale holds a fish it has swallowed.
GoalUtils.WinWhen(function()
	local whale = GoalUtils.FirstOf("whale")
	if whale == nil then return false end
	for _, fish in ipairs(GoalUtils.ObjectsOf("fish")) do
		if whale:IsHolding(fish) then return true end
	end
	return false
end)
"""
SCARED_UNDER_LAMP = """
-- Won once Zubo, scared, has stood still under the lamp for two seconds.
local lastX, lastY
GoalUtils.WinWhen(function()
	local zubo = GoalUtils.Zubo()
	local lamp = GoalUtils.FirstOf("lamp")
	if zubo == nil or lamp == nil then return false end
	local p = zubo:GetPosition()
	local still = lastX ~= nil and math.abs(p.x - lastX) < 0.5 and math.abs(p.y - lastY) < 0.5
	lastX, lastY = p.x, p.y
	return still and GoalUtils.ZuboMood() == "scared" and GoalUtils.Near(zubo, lamp, 200)
end, 60)
"""


# ---------------------------------------------------------------------------
# The levels, in the order a player meets them.

LEVELS = [
    Level("first_steps", "a plank bridges a gap",
          "Zubo is hungry: get it across the gap to the apple.",
          "Drag the plank from the toolbar over the gap, just above the grass, then stretch it until both ends rest on the ledges.",
          """
GoalUtils.WinWhen(function() return GoalUtils.NoneLeft("apple") end)
""", 900, (90, 300),
          [ground("ledge", 200, 500),
           ground("ledge", 852, 485),
           piece("apple", 780, 394),
           piece("plank", 462, 401, locked=False, tiles=3)]),
    Level("turn_about", "a wall turns Zubo round",
          "The apple is behind Zubo: turn it round before it walks off the edge.",
          "Stand the wall on the ledge between Zubo and the edge; Zubo turns when it walks into it.",
          """
GoalUtils.WinWhen(function() return GoalUtils.NoneLeft("apple") end)
""", 900, (330, 300),
          [ground("ledge", 300, 500),
           piece("apple", 90, 405),
           piece("wall", 470, 282, locked=False)]),
    Level("feed_the_whale", "the whale eats fish that come near its mouth",
          "The whale is hungry too: get the fish into its mouth.",
          "Drop the fish from the sky just in front of the whale's open mouth.",
          WHALE_FED, 600, (120, 480),
          [ground("meadow", 512, 640),
           piece("whale", 640, 530),
           piece("wall", 830, 440),
           piece("fish", 775, 300, locked=False)]),
    Level("the_shortcut", "a teleporter pair carries Zubo where it cannot walk",
          "The apple is up on the high ledge: find Zubo a way up there.",
          "Put one teleporter on the meadow in Zubo's way and its partner on the high ledge, left of the apple.",
          """
GoalUtils.WinWhen(function() return GoalUtils.NoneLeft("apple") end)
""", 1500, (150, 480),
          [ground("meadow", 512, 640),
           ground("ledge", 850, 330),
           piece("apple", 900, 225),
           teleporter(430, 517, 1, cloned=False),
           teleporter(720, 221, 1, cloned=True)],
          background="dusk.tga"),
    Level("hot_headed", "a chilli makes Zubo angry, and an angry Zubo leaps far",
          "The gap is too wide for a happy Zubo: give it the courage to leap.",
          "Put the chilli on the ledge in Zubo's way. An angry Zubo runs faster and jumps much further.",
          """
GoalUtils.WinWhen(function() return GoalUtils.NoneLeft("apple") end)
""", 900, (80, 300),
          [ground("ledge", 150, 500),
           ground("ledge", 800, 500),
           piece("apple", 760, 400),
           piece("chilli", 250, 390, locked=False)]),
    Level("cold_feet", "a fright makes Zubo careful: a scared Zubo stops at edges",
          "Zubo is about to leap off the cliff: make it think twice.",
          "A happy Zubo eats the grey toadstool, and the fright keeps it from jumping. Put it in Zubo's way.",
          """
-- Won once Zubo, scared, has stood still on the cliff top for two seconds.
local lastX, lastY
GoalUtils.WinWhen(function()
	local zubo = GoalUtils.Zubo()
	if zubo == nil then return false end
	local p = zubo:GetPosition()
	local still = lastX ~= nil and math.abs(p.x - lastX) < 0.5 and math.abs(p.y - lastY) < 0.5
	lastX, lastY = p.x, p.y
	return still and GoalUtils.ZuboMood() == "scared" and GoalUtils.ZuboInBox(0, 200, 700, 460)
end, 60)
""", 1200, (260, 300),
          [ground("meadow", 160, 500),
           piece("toadstool", 480, 398, locked=False)]),
    Level("tin_can_alley", "Puffbot thwacks tins out of the way",
          "Tins litter the ledge: clear them all off it.",
          "Puffbot walks along and knocks every tin in front of it flying. Set it down on the ground to the left of the tins.",
          """
GoalUtils.WinWhen(function() return not GoalUtils.AnyInBox("tin", 0, 0, 1024, 700) end)
""", 900, (150, 150),
          pen() +
          [ground("meadow", 512, 600),
           piece("tin", 560, 500),
           piece("tin", 760, 500),
           piece("puffbot", 350, 460, locked=False)]),
    Level("downhill", "a rollbug rolls down slopes",
          "Roll the rollbug all the way to the wall on the right.",
          "Drop the rollbug at the top of the ramp; downhill it picks up speed.",
          """
GoalUtils.WinWhen(function() return GoalUtils.AnyInBox("rollbug", 800, 300, 1024, 700) end, 30)
""", 900, (150, 150),
          pen() +
          [ground("meadow", 512, 640),
           piece("ramp", 500, 550, flipped=True),
           piece("wall", 990, 462),
           piece("rollbug", 470, 440, locked=False)]),
    Level("up_and_away", "a balloon floats up and carries on rising",
          "Send the balloon up into the sky, above the two shelves.",
          "A balloon rises straight up. Let it go from right under the gap between the shelves.",
          """
GoalUtils.WinWhen(function() return GoalUtils.AnyInBox("balloon", 0, -400, 1024, 40) end)
""", 900, (300, 420),
          [ground("meadow", 512, 640),
           piece("wall", 40, 460),
           piece("wall", 984, 460),
           ground("shelf", 160, 150),
           ground("shelf", 830, 150),
           piece("balloon", 495, 500, locked=False)]),
    Level("spring_clean", "a suction fan pulls light things towards it",
          "The sponge belongs in the basin: pull it across.",
          "A suction fan draws the sponge to its mouth. Stand one at the far side of the basin, facing the sponge.",
          """
GoalUtils.WinWhen(function() return GoalUtils.AnyInBox("sponge", 580, 300, 800, 700) end, 30)
""", 900, (150, 150),
          pen() +
          [ground("meadow", 512, 640),
           piece("sponge", 380, 500),
           piece("vacuum", 720, 540, locked=False)]),
    Level("bird_strike", "a bird flies straight on and bumps into things",
          "Knock the sponge off the top of the pillar.",
          "Birds fly straight at the height you let them go. Flip the bird to send it right, at the sponge's height.",
          """
GoalUtils.WinWhen(function() return GoalUtils.AnyInBox("sponge", 540, 400, 1024, 700) end, 15)
""", 900, (150, 150),
          pen() +
          [ground("meadow", 512, 640),
           piece("wall", 500, 460),
           piece("sponge", 522, 312),
           piece("bird", 430, 312, locked=False, flipped=True)]),
    Level("breakthrough", "a bomb blows a hole in the ground",
          "The apple lies below Zubo's shelf: open a way down.",
          "Set the bomb down on the shelf. When it goes off it leaves a hole that Zubo can drop through.",
          """
GoalUtils.WinWhen(function() return GoalUtils.NoneLeft("apple") end)
""", 900, (240, 70),
          [ground("shelf", 400, 250),
           piece("wall", 180, 85),
           piece("wall", 620, 85),
           ground("meadow", 512, 640),
           piece("apple", 640, 530),
           piece("bomb", 400, 165, locked=False)]),
    Level("about_face", "a wall and a chilli together",
          "The apple is back across the wide gap: turn Zubo and give it the nerve to leap.",
          "Stand the wall to Zubo's right so it turns back, and put the chilli in its way after it turns.",
          """
GoalUtils.WinWhen(function() return GoalUtils.NoneLeft("apple") end)
""", 1200, (780, 300),
          [ground("ledge", 224, 500),
           ground("ledge", 874, 500),
           piece("apple", 110, 400),
           piece("wall", 900, 290, locked=False),
           piece("chilli", 680, 398, locked=False)],
          background="dusk.tga"),
    Level("high_hopes", "a teleporter and a chilli together",
          "Zubo has to get up high and then across: the apple waits on the far ledge.",
          "Stand a teleporter on the meadow in Zubo's way and its partner on the left ledge, then put the chilli on that ledge for the leap.",
          """
GoalUtils.WinWhen(function() return GoalUtils.NoneLeft("apple") end)
""", 1500, (80, 460),
          [ground("meadow", 512, 660),
           ground("ledge", 224, 280),
           ground("ledge", 874, 280),
           piece("apple", 820, 178),
           teleporter(300, 553, 2, cloned=False),
           teleporter(100, 173, 2, cloned=True),
           piece("chilli", 330, 178, locked=False)],
          background="dusk.tga", music=("Workshop", "Tinker")),
    Level("the_long_way", "a bomb and a plank together",
          "The apple is far below and across a gap: bring Zubo down and over.",
          "Blow a hole in the shelf to drop Zubo onto the ledge below, and bridge the gap to the apple with the plank.",
          """
GoalUtils.WinWhen(function() return GoalUtils.NoneLeft("apple") end)
""", 1500, (300, 30),
          [ground("shelf", 300, 200),
           piece("wall", 80, 35),
           piece("wall", 520, 35),
           ground("ledge", 250, 560),
           ground("ledge", 900, 543),
           piece("apple", 800, 445),
           piece("bomb", 390, 113, locked=False),
           piece("plank", 511, 459, locked=False, tiles=3)]),
]


def spare(blueprint, x, y, **options):
    """A piece in the player's toolbar that the solution does not need: the
    stored solution and the level runner leave it out, and the verifier
    neither places it nor asks that the level fail without it. (x, y) is
    where the level editor shows it."""
    p = piece(blueprint, x, y, locked=False, **options)
    p["spare"] = True
    return p


def chapters():
    """The chapters in play order, each a list of levels: the first is above,
    the second in chapter2.py (imported here, since it builds on this file's
    helpers)."""
    sys.path.insert(0, HERE)
    import chapter2
    return [LEVELS, chapter2.LEVELS]


def write(data):
    folder = os.path.join(data, "Levels", "Game")
    os.makedirs(folder, exist_ok=True)
    book = chapters()
    every = [level for chapter in book for level in chapter]
    for level in every:
        with open(os.path.join(folder, level.name + ".lua"), "w") as f:
            f.write(level_text(level))
        with open(os.path.join(folder, level.name + ".win"), "w") as f:
            f.write(win_text(level))
    with open(os.path.join(folder, "LevelOrder.lua"), "w") as f:
        f.write("-- The levels in the order a player meets them. Written by content/levels/levels.py.\n")
        f.write("Levels =\n{\n")
        for level in every:
            f.write("\t%s,\n" % lua_string(level.name))
        f.write("}\n")
        # How many levels of the order each chapter holds, in order: the level
        # map shows a chapter as a page.
        f.write("Chapters = { %s }\n" % ", ".join(str(len(chapter)) for chapter in book if chapter))


if __name__ == "__main__":
    write(sys.argv[1] if len(sys.argv) > 1 else DEFAULT_DATA)
