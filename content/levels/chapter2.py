"""The second chapter: harder levels that combine pieces, and in its later
half spare pieces the solution does not need. Written with the helpers of
levels.py, in the order a player meets them."""

from levels import Level, piece, ground, pen, teleporter  # noqa: F401

# The first ten: three to five pieces, two mechanics working together.
EARLY = [
]

# The last ten: harder combinations, with spare pieces in the toolbar.
LATE = [
]

LEVELS = EARLY + LATE
