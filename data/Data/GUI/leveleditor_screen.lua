-- The level editor's screen. The palette, the dialogs and the radial menu
-- join with the interface toolkit.
background = "meadow.tga"
foreground = ""
worldspace_topleft = { 0, 0 }
worldspace_bottomright = { 1024, 768 }
