"""The second chapter: harder levels that combine pieces, and in its later
half spare pieces the solution does not need. Written with the helpers of
levels.py, in the order a player meets them."""

from levels import Level, piece, ground, pen, teleporter  # noqa: F401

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
    Level("tins_on_high", "a teleporter takes Puffbot up to tins it cannot reach",
          "Tins litter the high ledge and the meadow: clear every one away.",
          "Set Puffbot down on the meadow, with a teleporter just to its right. Put the partner on the high ledge, left of the tins: Puffbot comes back through it for the tin down on the meadow.",
          """
GoalUtils.WinWhen(function() return not GoalUtils.AnyInBox("tin", 0, 0, 1024, 700) end)
""", 1500, (150, 150),
          pen() +
          [ground("meadow", 512, 640),
           ground("ledge", 850, 330),
           piece("tin", 120, 540),
           piece("tin", 780, 240),
           piece("tin", 940, 240),
           piece("puffbot", 300, 500, locked=False),
           teleporter(440, 517, 2, cloned=False),
           teleporter(690, 220, 2, cloned=True)]),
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
    Level("fish_express", "a bomb breaks the board under a fish, which falls into a teleporter and out at the whale's mouth",
          "The whale is walled off from its fish: send the fish round.",
          "Set the bomb on the board left of the fish, and hang a teleporter in the air just below the fish. Its partner goes high above the little board in front of the whale's mouth.",
          WHALE_FED, 600, (150, 150),
          pen() +
          [ground("meadow", 512, 640),
           piece("plank", 416, 240, tiles=2),
           piece("fish", 490, 192),
           piece("wall", 620, 440),
           piece("whale", 760, 530),
           piece("plank", 850, 578, tiles=2),
           piece("wall", 940, 440),
           piece("bomb", 400, 182, locked=False),
           teleporter(488, 370, 1, cloned=False),
           teleporter(900, 300, 1, cloned=True)],
          background="dusk.tga", music=("Workshop", "Tinker")),
]

# The last ten: harder combinations, with spare pieces in the toolbar.
LATE = [
]

LEVELS = EARLY + LATE
