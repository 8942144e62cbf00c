-- The levels in the order a player meets them. Written by content/levels/levels.py.
Levels =
{
	"first_steps",
	"turn_about",
	"feed_the_whale",
	"the_shortcut",
	"hot_headed",
	"cold_feet",
	"tin_can_alley",
	"downhill",
	"up_and_away",
	"spring_clean",
	"bird_strike",
	"breakthrough",
	"about_face",
	"high_hopes",
	"the_long_way",
	"fish_on_a_wire",
	"lamplight",
	"night_drop",
	"fish_post",
	"tin_shelf",
	"sponge_relay",
	"night_heights",
	"sponge_lift",
	"lamp_below",
}
Chapters = { 15, 9 }
