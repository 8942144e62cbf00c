#pragma once
// Logical paths: an alias name, a colon and the rest ("DATA:WorldData.lua").
// The table that maps each alias to a real directory is read once at start-up
// from "alias.lua" in the working directory and is read-only afterwards.

#include <map>
#include <string>

namespace zubo {

class PathAliases {
public:
    // Stores the directory for the name, replacing an earlier one. A directory
    // without ':' is relative to the current directory (see the .cpp), even
    // with a leading '/'.
    void Add(const std::string& name, const std::string& directory);
    // Stores a directory on disk as it is, replacing an earlier one: for code
    // that already holds the real directory. The alias file's texts go
    // through Add.
    void AddRealDirectory(const std::string& name, const std::string& directory);

    // The real path, or "" when the path names no known alias.
    std::string Resolve(const std::string& path) const;

    // Adds every element of the global table "Alias" of the given alias file.
    void LoadFrom(const std::string& aliasFile);

    const std::map<std::string, std::string>& Entries() const { return entries_; }

private:
    std::map<std::string, std::string> entries_;
};

// The alias table of row "Filepath Aliases"; none before it starts.
PathAliases* GetPathAliases();
void SetPathAliases(PathAliases* aliases);

// Resolves through the alias table; "" when there is no table or no alias.
std::string ResolvePath(const std::string& path);
// Resolves, falling back to the text itself for plain paths.
std::string ResolveOrKeep(const std::string& path);

// Whether a name taken from data (a blueprint, effect, screen or picture) is a
// name below its own folder and not a path: not empty, no ".." part, no
// leading '/' or '\', no alias or drive (':') and no control character.
// Otherwise a warning names the kind and the name, and the answer is false.
bool CheckDataName(const std::string& name, const char* kind);

}  // namespace zubo
