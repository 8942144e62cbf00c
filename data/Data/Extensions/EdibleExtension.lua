-- Settings of every EdibleExtension unless a blueprint says otherwise.
EdibleExtension =
{
	eaten_by_whale = false,
	eaten_by_happy = true,
	eaten_by_scared = true,
	eaten_by_angry = true,
	emotion_name = "happy",
	emotion_value = 200,
}
