List = { { name = "a", 1, 2.5, x = { 3, 4 } }, { name = 7, posx = -1e308, Version = 0x7fffffffffffffff }, "text", true }
Data = { [1] = "one", [2] = { "two" }, filepath = "DATA:Sound/Wav/x.wav", blueprint = nil }
