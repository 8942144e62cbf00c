#include "data/PathAliases.h"

#include <filesystem>
#include <system_error>

#include "data/LuaDataFile.h"
#include "diagnostics/Log.h"

namespace zubo {
namespace {

PathAliases* g_aliases = nullptr;

std::string CurrentDirectory() {
    std::error_code ec;
    std::string dir = std::filesystem::current_path(ec).string();
    return ec ? std::string() : dir;
}

// The relative-path rule: every ".." drops everything up to and including it
// from the path and one component from the base; the rest of the path is
// then appended to the base as it stands, with no separator inserted. A
// directory with a leading separator is therefore always below the working
// directory, whatever exists at the root of the disk.
std::string MakeAbsolute(std::string path) {
    std::string base = CurrentDirectory();
    for (std::size_t up = path.find(".."); up != std::string::npos; up = path.find("..")) {
        path.erase(0, up + 2);
        const std::size_t slash = base.rfind('/');
        base.erase(slash == std::string::npos ? 0 : slash);
    }
    return base + path;
}

}  // namespace

void PathAliases::Add(const std::string& name, const std::string& directory) {
    entries_[name] = directory.find(':') == std::string::npos ? MakeAbsolute(directory) : directory;
}

void PathAliases::AddRealDirectory(const std::string& name, const std::string& directory) {
    entries_[name] = directory;
}

std::string PathAliases::Resolve(const std::string& path) const {
    const std::size_t colon = path.find(':');
    if (colon == std::string::npos) return {};
    auto it = entries_.find(path.substr(0, colon));
    if (it == entries_.end()) return {};
    return it->second + path.substr(colon + 1);
}

void PathAliases::LoadFrom(const std::string& aliasFile) {
    LuaDataFile file(aliasFile);
    if (!file.PushTable("Alias")) return;
    if (file.FirstElement()) {
        do {
            // 255-byte fields: longer names and directories are cut to 254 bytes.
            char name[255];
            char directory[255];
            if (file.GetString("AliasName", name, sizeof name) &&
                file.GetString("AliasPath", directory, sizeof directory))
                Add(name, directory);
        } while (file.NextElement());
    }
    file.EndElements();
    file.PopTable();
}

PathAliases* GetPathAliases() { return g_aliases; }
void SetPathAliases(PathAliases* aliases) { g_aliases = aliases; }

std::string ResolvePath(const std::string& path) {
    return g_aliases ? g_aliases->Resolve(path) : std::string();
}

std::string ResolveOrKeep(const std::string& path) {
    std::string resolved = ResolvePath(path);
    return resolved.empty() ? path : resolved;
}

bool CheckDataName(const std::string& name, const char* kind) {
    const char* problem = nullptr;
    if (name.empty()) problem = "it is empty";
    else if (name[0] == '/' || name[0] == '\\') problem = "it begins at the root";
    else if (name.find(':') != std::string::npos) problem = "it names an alias or a drive";
    for (std::size_t start = 0; !problem && start <= name.size();) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) problem = "it holds \"..\"";
        start = end + 1;
    }
    for (unsigned char c : name)
        if (!problem && (c < 0x20 || c == 0x7F)) problem = "it holds a control character";
    if (!problem) return true;
    Log::Warning("Refusing the %s name \"%s\": %s", kind, name.c_str(), problem);
    return false;
}

}  // namespace zubo
