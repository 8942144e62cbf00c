-- The player's building screen. The toolbar, the play and menu buttons and
-- the radial menu join with the interface toolkit.
background = "meadow.tga"
foreground = ""
worldspace_topleft = { 0, 0 }
worldspace_bottomright = { 1024, 768 }
