-- The main menu's screen. Its widgets (profiles, play, quit) join with the
-- interface toolkit; the pictures are read now.
background = "dusk.tga"
foreground = ""
