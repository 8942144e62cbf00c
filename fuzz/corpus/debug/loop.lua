World_DoString("x = 1")
for i = 1, 3 do x = (x or 0) + i end