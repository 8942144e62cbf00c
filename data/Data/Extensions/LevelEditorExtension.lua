-- Settings of every LevelEditorExtension unless a blueprint says otherwise.
LevelEditorExtension =
{
	rotate_divisions = 0,
	stretchable = false,
	main_character = false,
	immobile = false,
	locked = false,
	selected = false,
	teleportable = true,
	blocks_items = true,
	select_sound = "select_piece",
}
