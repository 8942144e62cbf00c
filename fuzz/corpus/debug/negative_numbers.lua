World_GetObjectByID(-1)
World_ChangeEmotion(-1, 5)
World_SetGameSpeed(-1e300)
World_ShowDialogs("x", -4)
