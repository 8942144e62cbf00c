// The Lua data-file reader: the input is run as a data file, and then read
// the way the game's readers read it: tables by the names the game uses,
// their elements (nested a few deep) and every kind of field.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "data/LuaDataFile.h"

namespace {

using zubo::LuaDataFile;

void ReadFields(LuaDataFile& file) {
    static const char* const kFields[] = {"name", "1", "2", "posx", "Version", "blueprint", "filepath", "x"};
    for (const char* field : kFields) {
        std::string text;
        char buffer[16];
        double number = 0;
        float f = 0, x = 0, y = 0;
        int integer = 0;
        std::uint8_t small = 0;
        bool flag = false;
        file.GetString(field, text);
        file.GetString(field, buffer, sizeof buffer);
        file.GetNumber(field, number);
        file.GetNumber(field, f);
        file.GetNumber(field, integer);
        file.GetNumber(field, small);
        file.GetBoolean(field, flag);
        file.GetPair(field, x, y);
    }
}

void Walk(LuaDataFile& file, int depth) {
    ReadFields(file);
    if (depth >= 3 || !file.FirstElement()) return;
    int count = 0;
    do {
        std::string text;
        char buffer[8];
        file.ElementAsString(text);
        file.ElementAsString(buffer, sizeof buffer);
        if (file.TopKind() == LuaDataFile::kTable && ++count < 64) Walk(file, depth + 1);
    } while (file.NextElement());
    file.EndElements();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static zubo::fuzzing::QuietLog quiet;
    zubo::SetLuaRunLimit(zubo::fuzzing::kFuzzRunLimit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LuaDataFile file(reinterpret_cast<const char*>(data), size);
    Walk(file, 0);
    static const char* const kTables[] = {"Level", "Object", "Patch", "Effect", "List", "Alias", "Screen", "Data"};
    for (const char* name : kTables) {
        if (!file.PushTable(name)) continue;
        Walk(file, 0);
        file.PopTable();
    }
    file.Collect();
    return 0;
}
