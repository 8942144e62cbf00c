-- Settings of every EmotionExtension unless a blueprint says otherwise.
EmotionExtension =
{
	emotion = "happy",
}
