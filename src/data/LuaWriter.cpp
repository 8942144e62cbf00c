#include "data/LuaWriter.h"

#include <cmath>
#include <cstdio>
#include <lua.hpp>

namespace zubo {
namespace {

// Deeper tables are left out, which also ends a table that contains itself.
constexpr int kMaxDepth = 64;

bool IsIdentifier(const char* text, std::size_t length) {
    static const char* const reserved[] = {
        "and", "break", "do", "else", "elseif", "end", "false", "for", "function", "goto", "if",
        "in", "local", "nil", "not", "or", "repeat", "return", "then", "true", "until", "while"};
    if (length == 0) return false;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = text[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
    }
    const std::string word(text, length);
    for (const char* r : reserved)
        if (word == r) return false;
    return true;
}

std::string QuotedString(const char* text, std::size_t length) {
    std::string out = "\"";
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 32 || c == 127) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03u", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// The key as written before " = ". Identifier keys are written bare, as
// every table the game saves uses them; other keys are bracketed so that the
// text still reads back.
bool KeyText(lua_State* L, int key, std::string& out) {
    switch (lua_type(L, key)) {
    case LUA_TSTRING: {
        std::size_t length = 0;
        const char* text = lua_tolstring(L, key, &length);  // a string: no conversion in place
        out = IsIdentifier(text, length) ? std::string(text, length)
                                         : "[" + QuotedString(text, length) + "]";
        return true;
    }
    case LUA_TNUMBER: {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "[%.17g]", lua_tonumber(L, key));
        out = buffer;
        return std::isfinite(lua_tonumber(L, key));
    }
    case LUA_TBOOLEAN:
        out = lua_toboolean(L, key) ? "[true]" : "[false]";
        return true;
    default:
        return false;
    }
}

std::string NumberText(double value) {
    // "%f" has no text for these that reads back; a division does.
    if (std::isnan(value)) return "(0/0)";
    if (std::isinf(value)) return value > 0 ? "(1/0)" : "(-1/0)";
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%f", value);
    return buffer;
}

// The text written so far and the work done, against the bounds.
struct Output {
    std::string text;
    std::size_t pairs = 0;

    // False, without appending, when the text would grow past its bound.
    bool Append(const std::string& more) {
        if (more.size() > kMaxWrittenBytes - text.size()) return false;
        text += more;
        return true;
    }
};

// False when a bound was reached; the stack is as it was either way.
bool WritePairs(lua_State* L, int table, int depth, Output& out) {
    if (depth > kMaxDepth || !lua_checkstack(L, 4)) return true;
    const std::string tabs(static_cast<std::size_t>(depth), '\t');
    lua_pushnil(L);
    while (lua_next(L, table)) {
        const int value = lua_gettop(L);
        const int key = value - 1;
        bool ok = ++out.pairs <= kMaxWrittenPairs;
        std::string keyText;
        if (ok && KeyText(L, key, keyText)) {
            const std::string prefix = tabs + keyText + " = ";
            switch (lua_type(L, value)) {
            case LUA_TBOOLEAN:
                ok = out.Append(prefix + (lua_toboolean(L, value) ? "true,\n" : "false,\n"));
                break;
            case LUA_TNUMBER:
                ok = out.Append(prefix + NumberText(lua_tonumber(L, value)) + ",\n");
                break;
            case LUA_TSTRING: {
                std::size_t length = 0;
                const char* text = lua_tolstring(L, value, &length);
                ok = length < kMaxWrittenBytes - out.text.size() &&
                     out.Append(prefix + LongBracketLiteral(std::string(text, length)) + ",\n");
                break;
            }
            case LUA_TTABLE:
                if (depth < kMaxDepth) {
                    ok = out.Append(prefix + "\n" + tabs + "{\n") && WritePairs(L, value, depth + 1, out) &&
                         out.Append(tabs + "},\n");
                }
                break;
            default:
                break;  // functions and the like have no text
            }
        }
        if (!ok) {
            lua_pop(L, 2);  // the value and the key: the walk ends here
            return false;
        }
        lua_pop(L, 1);  // the value; the key stays for lua_next
    }
    return true;
}

}  // namespace

std::string LongBracketLiteral(const std::string& text) {
    // Lua drops a line break right after the opening bracket, so a text that
    // begins with one gets an extra line break to be dropped.
    const bool leadingBreak = !text.empty() && (text[0] == '\n' || text[0] == '\r');
    for (std::size_t level = leadingBreak ? 1 : 0;; ++level) {
        const std::string equals(level, '=');
        const std::string close = "]" + equals + "]";
        // The closing bracket must first occur where we put it.
        const std::string body = text + close;
        if (body.find(close) != text.size()) continue;
        return "[" + equals + "[" + (leadingBreak ? "\n" : "") + body;
    }
}

bool WriteLuaTable(lua_State* L, int index, const std::string& name, std::string& text) {
    index = lua_absindex(L, index);
    Output out;
    const bool ok = out.Append(name + " = \n{\n") && WritePairs(L, index, 1, out) && out.Append("}");
    text.swap(out.text);
    return ok;
}

}  // namespace zubo
