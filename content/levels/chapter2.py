"""The second chapter: harder levels that combine pieces, and in its later
half spare pieces the solution does not need. Written with the helpers of
levels.py, in the order a player meets them."""

from levels import Level, piece, ground, pen, teleporter, spare, night_colour  # noqa: F401

# Won once the whale holds a fish it has swallowed.
WHALE_FED = """
GoalUtils.WinWhen(function()
	local whale = GoalUtils.FirstOf("whale")
	if whale == nil then return false end
	for _, fish in ipairs(GoalUtils.ObjectsOf("fish")) do
		if whale:IsHolding(fish) then return true end
	end
	return false
end)
"""

# The first ten: three to five pieces, two mechanics working together.
EARLY = [
    Level("fish_on_a_wire", "a bird bouncing off a hook knocks a fish off a rail, down to the whale",
          "The whale's fish sits up on the rail: knock it down to the whale.",
          "Hang the hook on the high rail, near its right end. Flip the bird to fly right and let it go between the hook and the fish: it bounces to and fro and nudges the fish off.",
          WHALE_FED, 1000, (150, 380),
          pen(150, 560) +
          [ground("meadow", 512, 640),
           piece("rail", 412, 150, tiles=3),
           piece("whale", 680, 530),
           piece("rail", 620, 240, tiles=3),
           piece("plank", 770, 578, tiles=2),
           piece("wall", 870, 440),
           piece("fish", 770, 192),
           piece("hook", 540, 190, locked=False, extensions="CanBeAttached = { is_attached = true, attached_to = 5 }, "),
           piece("bird", 640, 205, locked=False, flipped=True)]),
    Level("knock_and_pull", "a rollbug knocks the sponge off a shelf, and a suction fan pulls it home",
          "The sponge belongs down in the corner on the right, and it sits up on the shelf.",
          "Flip the ramp so it rises to the left and stand it on the shelf, well left of the sponge, then drop the rollbug on its slope: it rolls down and knocks the sponge off. Stand the suction fan on the meadow near its right end, facing left, to pull the sponge over.",
          """
GoalUtils.WinWhen(function() return GoalUtils.AnyInBox("sponge", 760, 400, 1024, 700) end, 30)
""", 900, (850, 20),
          pen(850, 200) +
          [ground("meadow", 512, 640),
           ground("shelf", 300, 250),
           piece("sponge", 525, 193),
           piece("ramp", 400, 160, locked=False, flipped=True),
           piece("rollbug", 382, 100, locked=False),
           piece("vacuum", 900, 555, locked=False)],
          background="cave.tga", music=("Hollow", "Workshop")),
]

# The last ten: harder combinations, with spare pieces in the toolbar.
LATE = [
    Level("lamplight", "a wall, a plank and a toadstool together, at night",
          "Night has fallen: Zubo is going the wrong way. Bring it home under the lamp, and make it stay there.",
          "Stand the wall at the left end of Zubo's ledge so it turns, lay the plank over the gap and stretch it until both ends rest on the ledges, and put the toadstool on the far ledge: a scared Zubo stops at the edge, under the lamp.",
          """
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
""", 1200, (200, 300, True),
          [ground("ledge", 80, 500),
           ground("ledge", 732, 485),
           ground("ledge", 1160, 640),
           piece("lamp", 985, 500),
           piece("wall", 20, 282, locked=False),
           piece("plank", 342, 401, locked=False, tiles=3),
           piece("toadstool", 842, 365, locked=False),
           spare("chilli", 600, 200),
           spare("switch", 700, 200)],
          background="garden_night.tga", night=night_colour(70), music=("Nightjar", "Hollow")),
    Level("night_drop", "a bomb, a wall and a chilli together, at night",
          "Supper is under the lamp, far below and across the gap. Get Zubo down there and over in the dark.",
          "Set the bomb down on the shelf to blow Zubo a way down. Stand the wall at the left end of the ledge below so Zubo turns, and put the chilli on that ledge: an angry Zubo leaps the gap.",
          """
GoalUtils.WinWhen(function() return GoalUtils.NoneLeft("apple") end)
""", 900, (440, 30, True),
          [ground("shelf", 300, 200),
           piece("wall", 80, 35),
           piece("wall", 520, 35),
           ground("ledge", 250, 560),
           ground("ledge", 900, 543),
           piece("lamp", 930, 415),
           piece("apple", 820, 445),
           piece("bomb", 300, 113, locked=False),
           piece("wall", 40, 342, locked=False),
           piece("chilli", 460, 440, locked=False),
           spare("ramp", 700, 150),
           spare("balloon", 800, 150)],
          background="garden_night.tga", night=night_colour(60), music=("Nightjar", "Hollow")),
    Level("fish_post", "a bomb drops the fish through a teleporter into the whale's reach",
          "The whale is walled in and hungry, and the fish lies up on a plank out of its reach.",
          "Set the bomb down on the plank beside the fish: the plank breaks and the fish drops. Put a teleporter on the meadow right under the fish, and its partner high above the whale's mouth.",
          """
-- Won once the whale holds a fish it has swallowed.
GoalUtils.WinWhen(function()
	local whale = GoalUtils.FirstOf("whale")
	if whale == nil then return false end
	for _, fish in ipairs(GoalUtils.ObjectsOf("fish")) do
		if whale:IsHolding(fish) then return true end
	end
	return false
end)
""", 600, (150, -30),
          pen(150, 150) +
          [ground("meadow", 512, 640),
           piece("wall", 580, 440),
           piece("whale", 760, 530),
           piece("wall", 950, 440),
           piece("plank", 380, 330, tiles=3),
           piece("fish", 460, 282),
           piece("bomb", 400, 274, locked=False),
           teleporter(460, 510, 3, cloned=False),
           teleporter(890, 300, 3, cloned=True),
           spare("sponge", 700, 150),
           spare("vacuum", 800, 150)],
          background="cave.tga", music=("Hollow", "Nightjar")),
    Level("tin_shelf", "a rollbug knocks a tin off a shelf while Puffbot clears the meadow",
          "Tins litter the meadow, and one stands up on the shelf where Puffbot cannot go. Clear them all away.",
          "Set Puffbot down on the meadow left of the tins. Flip the ramp so it rises to the left, stand it on the shelf just left of the tin, and drop the rollbug on its slope: it slides down and knocks the tin off the end of the shelf.",
          """
GoalUtils.WinWhen(function() return not GoalUtils.AnyInBox("tin", 0, 0, 1024, 700) end)
""", 1200, (150, 150),
          pen() +
          [ground("meadow", 512, 600),
           ground("shelf", 780, 250),
           piece("tin", 560, 500),
           piece("tin", 760, 500),
           piece("tin", 1000, 178),
           piece("puffbot", 350, 460, locked=False),
           piece("ramp", 880, 165, locked=False, flipped=True),
           piece("rollbug", 862, 95, locked=False),
           spare("bird", 700, 100),
           spare("balloon", 800, 100)]),
    Level("sponge_relay", "two suction fans and a plank pass the sponge along",
          "The sponge sits on top of the pillar. Bring it all the way over to the far ledge.",
          "Hang one suction fan in the air just right of the pillar, a little below the sponge, to pull it off. Lay the plank over the gap beside the pillar to catch it, and stand the other fan near the far end of the far ledge, facing the plank.",
          """
GoalUtils.WinWhen(function() return GoalUtils.AnyInBox("sponge", 860, 380, 1024, 640) end, 30)
""", 450, (850, 20),
          pen(850, 200) +
          [ground("ledge", 250, 600),
           ground("ledge", 900, 600),
           piece("wall", 470, 440),
           piece("sponge", 492, 292),
           piece("vacuum", 600, 340, locked=False),
           piece("plank", 545, 515, locked=False, tiles=3),
           piece("vacuum", 930, 488, locked=False),
           spare("rail", 300, 150, tiles=2),
           spare("hook", 300, 200)]),
    Level("night_heights", "a teleporter, a wall and a chilli together, at night",
          "Zubo wanders the dark meadow, and its supper waits under the lamp on the far high ledge.",
          "Zubo is walking off the meadow's left end: stand the wall there to turn it. Put a teleporter on the meadow in its way back and the partner on the left high ledge, and the chilli on that ledge for the leap across.",
          """
GoalUtils.WinWhen(function() return GoalUtils.NoneLeft("apple") end)
""", 1000, (170, 460, True),
          [ground("meadow", 512, 660),
           ground("ledge", 300, 240),
           ground("ledge", 950, 240),
           piece("apple", 880, 138),
           piece("lamp", 990, 110),
           teleporter(360, 553, 4, cloned=False),
           teleporter(170, 133, 4, cloned=True),
           piece("wall", 10, 455, locked=False),
           piece("chilli", 450, 120, locked=False),
           spare("toadstool", 600, 300),
           spare("fish", 700, 300)],
          background="garden_night.tga", night=night_colour(55), music=("Nightjar", "Hollow")),
    Level("sponge_lift", "a suction fan pulls the sponge through a teleporter, and a wall stops it",
          "The sponge belongs up on the high ledge. Send it up there, and make it stay.",
          "Stand the suction fan on the meadow right of the sponge, facing it, with a teleporter low on the meadow between them, and put the partner near the right end of the high ledge. The sponge comes out fast: stand the wall at the very end of the high ledge to stop it.",
          """
GoalUtils.WinWhen(function() return GoalUtils.AnyInBox("sponge", 600, 60, 940, 280) end, 60)
""", 600, (150, 150),
          pen() +
          [ground("meadow", 512, 640),
           ground("ledge", 680, 300),
           piece("sponge", 380, 500),
           teleporter(560, 545, 5, cloned=False),
           teleporter(830, 190, 5, cloned=True),
           piece("vacuum", 760, 540, locked=False),
           piece("wall", 905, 80, locked=False),
           spare("bomb", 500, 150),
           spare("hook", 600, 150)],
          background="cave.tga", music=("Hollow", "Nightjar")),
    Level("lamp_below", "a bomb, a plank and a toadstool together, at night",
          "Zubo is shut in up on its shelf, and home is under the lamp, far below and across the gap. Bring it there and make it stay.",
          "Set the bomb down on the shelf to blow Zubo a way down. Lay the plank over the gap below and stretch it until both ends rest on the ledges, and put the toadstool on the far ledge: a scared Zubo stops at the edge, under the lamp.",
          """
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
""", 1300, (170, 90),
          [ground("shelf", 170, 260),
           piece("wall", 10, 95),
           piece("wall", 390, 95),
           ground("ledge", 100, 560),
           ground("ledge", 720, 543),
           ground("ledge", 1150, 690),
           piece("lamp", 998, 560),
           piece("bomb", 260, 173, locked=False),
           piece("plank", 361, 459, locked=False, tiles=3),
           piece("toadstool", 810, 420, locked=False),
           spare("chilli", 600, 150),
           spare("switch", 700, 150)],
          background="garden_night.tga", night=night_colour(65), music=("Nightjar", "Hollow")),
]

LEVELS = EARLY + LATE
