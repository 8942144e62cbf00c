-- The developer's console. Copy this file to DebugConnectionData.lua (which
-- git ignores) to have the game connect at start-up to the console tool,
-- tools/debug_console.py, send it every line of its log and run the Lua text
-- typed there. Without DebugConnectionData.lua there is no console.
--
-- Whatever connects here can run any Lua code in the game: keep it on this
-- machine. Another machine's address is used only with allow_remote = true.

ipAddress = "127.0.0.1"
port = 4242
-- allow_remote = true
