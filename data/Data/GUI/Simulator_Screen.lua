-- The screen of a simulation run. The control panel with Zubo's head, the
-- stop and menu buttons and the speed buttons join with the interface
-- toolkit.
background = "meadow.tga"
foreground = ""
worldspace_topleft = { 0, 0 }
worldspace_bottomright = { 1024, 768 }
