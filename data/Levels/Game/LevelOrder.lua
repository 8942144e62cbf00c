-- The order in which the player meets the levels: each name is a level
-- file of this folder without ".lua". A profile unlocks them one by one.
Levels =
{
}
