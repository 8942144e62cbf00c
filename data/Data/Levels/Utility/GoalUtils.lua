-- Helpers for win conditions. A level's ".win" script runs after this file,
-- in a state of its own, while the level is simulated. It calls
-- World_SetWinFlag() when its goal is met, usually from its global Update
-- function, which the game calls every simulation tick while not paused.
--
--   GoalUtils.WinWhen(function() return GoalUtils.ZuboInBox(900, 0, 1024, 600) end)
--
-- Positions are the objects' centres in level units (x to the right, y down).

GoalUtils = {}

local function lower(text) return string.lower(text or "") end

-- Every object of the level made from the blueprint (the name compared
-- without regard to case), gone ones included.
function GoalUtils.ObjectsOf(blueprint)
	local found = {}
	local wanted = lower(blueprint)
	for object in World_GetObjects() do
		if lower(object:GetBlueprintName()) == wanted then
			table.insert(found, object)
		end
	end
	return found
end

-- Whether the object is still in play: eaten, broken and fallen objects are
-- no longer shown.
function GoalUtils.InPlay(object)
	return object ~= nil and object:GetVisibility()
end

-- The first object of the blueprint that is still in play, or nil.
function GoalUtils.FirstOf(blueprint)
	for _, object in ipairs(GoalUtils.ObjectsOf(blueprint)) do
		if GoalUtils.InPlay(object) then return object end
	end
	return nil
end

-- How many objects of the blueprint are still in play.
function GoalUtils.CountOf(blueprint)
	local count = 0
	for _, object in ipairs(GoalUtils.ObjectsOf(blueprint)) do
		if GoalUtils.InPlay(object) then count = count + 1 end
	end
	return count
end

-- Whether none of the blueprint is left in play (all eaten, broken, gone).
function GoalUtils.NoneLeft(blueprint)
	return GoalUtils.CountOf(blueprint) == 0
end

-- Whether the object's position lies in the box, edges included.
function GoalUtils.InBox(object, left, top, right, bottom)
	if not GoalUtils.InPlay(object) then return false end
	local p = object:GetPosition()
	return p.x >= left and p.x <= right and p.y >= top and p.y <= bottom
end

-- Whether any object of the blueprint is in the box.
function GoalUtils.AnyInBox(blueprint, left, top, right, bottom)
	for _, object in ipairs(GoalUtils.ObjectsOf(blueprint)) do
		if GoalUtils.InBox(object, left, top, right, bottom) then return true end
	end
	return false
end

-- Zubo in its present mood, or nil.
function GoalUtils.Zubo()
	return World_GetZubo()
end

-- "happy", "scared" or "angry"; nil without Zubo.
function GoalUtils.ZuboMood()
	local zubo = World_GetZubo()
	if zubo == nil then return nil end
	local name = lower(zubo:GetBlueprintName())
	for _, mood in ipairs({ "happy", "scared", "angry" }) do
		if string.find(name, mood, 1, true) then return mood end
	end
	return nil
end

-- Whether Zubo is in the box.
function GoalUtils.ZuboInBox(left, top, right, bottom)
	return GoalUtils.InBox(World_GetZubo(), left, top, right, bottom)
end

-- Whether the two objects' centres are at most `distance` apart.
function GoalUtils.Near(a, b, distance)
	if not (GoalUtils.InPlay(a) and GoalUtils.InPlay(b)) then return false end
	local d = a:GetPosition() - b:GetPosition()
	return d:Length() <= distance
end

-- Makes Update win the level once `condition` has held for `ticks`
-- simulation ticks in a row (1 when left out). Returns nothing.
function GoalUtils.WinWhen(condition, ticks)
	local needed = ticks or 1
	local held = 0
	Update = function()
		if condition() then held = held + 1 else held = 0 end
		if held >= needed then World_SetWinFlag() end
	end
end
