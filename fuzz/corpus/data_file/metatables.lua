local t = setmetatable({}, { __index = function(t, k) return k end })
Level = t
Object = setmetatable({ 1 }, { __len = function() return 2 ^ 53 end })
