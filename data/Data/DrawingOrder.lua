-- The order in which object kinds are drawn, lowest first: each entry names
-- a blueprint. Kinds not listed are drawn below every listed kind.
DrawingOrder =
{
}
