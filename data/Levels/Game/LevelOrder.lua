-- The levels in the order a player meets them. Written by content/levels/levels.py.
Levels =
{
	"first_steps",
	"feed_the_whale",
	"the_shortcut",
	"turn_about",
	"hot_headed",
	"cold_feet",
	"tin_can_alley",
	"spring_clean",
	"downhill",
	"breakthrough",
	"up_and_away",
	"about_face",
	"the_long_way",
	"bird_strike",
	"high_hopes",
}
