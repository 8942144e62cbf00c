#include "data/FileSystem.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "diagnostics/Log.h"
#include "platform/Files.h"

namespace zubo {
namespace files {
namespace {

namespace fs = std::filesystem;

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char x = Lower(a[i]), y = Lower(b[i]);
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;  // names differing only in case: a stable order all the same
}

bool StatExists(const std::string& path, bool* isDirectory = nullptr) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return false;
    if (isDirectory) *isDirectory = S_ISDIR(st.st_mode);
    return true;
}

std::string Join(const std::string& base, const std::string& name) {
    if (base.empty()) return name;
    if (base.back() == '/') return base + name;
    return base + "/" + name;
}

std::vector<std::string> Components(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The entry of directory `base` whose name equals `name` without regard to
// case (the first in case-insensitive order when several do), or "".
std::string FindIgnoringCase(const std::string& base, const std::string& name, bool wantDirectory) {
    std::error_code ec;
    fs::directory_iterator it(base.empty() ? fs::path(".") : fs::path(base), ec);
    if (ec) return {};
    std::string best;
    for (const fs::directory_entry& entry : it) {
        std::string entryName = entry.path().filename().string();
        if (!EqualIgnoringCase(entryName, name)) continue;
        if (wantDirectory && !entry.is_directory(ec)) continue;
        if (best.empty() || LessIgnoringCase(entryName, best)) best = entryName;
    }
    return best;
}

std::string TrimTrailingBlanks(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

std::string Normalise(const std::string& path) {
    std::string result = path;
    std::replace(result.begin(), result.end(), '\\', '/');
    return result;
}

std::string Locate(const std::string& path) {
    const std::string normal = Normalise(path);
    if (normal.empty()) return {};
    if (StatExists(normal)) return normal;

    std::string located = normal[0] == '/' ? "/" : "";
    for (const std::string& part : Components(normal)) {
        std::string candidate = Join(located, part);
        if (part == "." || part == ".." || StatExists(candidate)) {
            located = candidate;
            continue;
        }
        std::string found = FindIgnoringCase(located, part, false);
        if (found.empty()) {
            // A directory name with trailing blanks names the directory without them.
            const std::string trimmed = TrimTrailingBlanks(part);
            if (!trimmed.empty() && trimmed != part) {
                bool isDirectory = false;
                if (StatExists(Join(located, trimmed), &isDirectory) && isDirectory)
                    found = trimmed;
                else
                    found = FindIgnoringCase(located, trimmed, true);
            }
        }
        if (found.empty()) return {};
        located = Join(located, found);
    }
    if (!StatExists(located)) return {};
    if (normal.back() == '/' && located.back() != '/') located += '/';
    return located;
}

bool Exists(const std::string& path) { return !Locate(path).empty(); }

bool IsDirectory(const std::string& path) {
    const std::string real = Locate(path);
    bool isDirectory = false;
    return !real.empty() && StatExists(real, &isDirectory) && isDirectory;
}

bool ReadWholeFile(const std::string& path, std::string& contents, std::size_t maxBytes) {
    contents.clear();
    const std::string real = Locate(path);
    if (real.empty()) return false;
    switch (platform::ReadRegularFile(real, maxBytes, contents)) {
    case platform::ReadResult::kOk:
        return true;
    case platform::ReadResult::kNotRegular:
        Log::Warning("%s is not a regular file, not read", path.c_str());
        return false;
    case platform::ReadResult::kTooLarge:
        Log::Warning("%s is larger than %zu bytes, not read", path.c_str(), maxBytes);
        return false;
    default:
        return false;
    }
}

std::string PathForWriting(const std::string& path) {
    const std::string normal = Normalise(path);
    const std::string existing = Locate(normal);
    if (!existing.empty()) return existing;
    const std::size_t slash = normal.rfind('/');
    if (slash == std::string::npos) return normal;
    const std::string dir = normal.substr(0, slash + 1);
    const std::string realDir = Locate(dir);
    if (realDir.empty()) return normal;
    return Join(realDir, normal.substr(slash + 1));
}

bool WriteWholeFile(const std::string& path, const std::string& contents) {
    const std::string target = PathForWriting(path);
    if (target.empty() || target.back() == '/') return false;
    return platform::ReplaceFile(target, contents);
}

bool MakeDirectories(const std::string& path) {
    const std::string normal = Normalise(path);
    if (normal.empty()) return false;
    if (IsDirectory(normal)) return true;
    // Create below the deepest part that exists, found without regard to case.
    const std::vector<std::string> parts = Components(normal);
    std::string prefix = normal[0] == '/' ? "/" : "";
    std::size_t i = 0;
    std::string located = prefix;
    for (; i < parts.size(); ++i) {
        const std::string next = Locate(Join(prefix, parts[i]));
        if (next.empty()) break;
        prefix = Join(prefix, parts[i]);
        located = next;
    }
    std::string rest;
    for (; i < parts.size(); ++i) rest = Join(rest, parts[i]);
    std::error_code ec;
    fs::create_directories(fs::path(Join(located, rest)), ec);
    return IsDirectory(normal);
}

bool MatchesWildcard(const std::string& pattern, const std::string& name) {
    // Iterative glob match with backtracking to the last '*'.
    std::size_t p = 0, n = 0, starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::vector<DirectoryEntry> List(const std::string& pattern) {
    const std::string normal = Normalise(pattern);
    const std::size_t slash = normal.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : normal.substr(0, slash + 1);
    const std::string wildcard = slash == std::string::npos ? normal : normal.substr(slash + 1);

    std::vector<DirectoryEntry> entries;
    const std::string realDir = Locate(dir);
    if (realDir.empty()) return entries;
    std::error_code ec;
    fs::directory_iterator it(realDir, ec);
    if (ec) return entries;
    for (const fs::directory_entry& entry : it) {
        std::string name = entry.path().filename().string();
        if (!MatchesWildcard(wildcard, name)) continue;
        entries.push_back({name, entry.is_directory(ec)});
    }
    std::sort(entries.begin(), entries.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b) { return LessIgnoringCase(a.name, b.name); });
    return entries;
}

std::vector<std::string> ListTree(const std::string& directory) {
    std::vector<std::string> files;
    const std::string realDir = Locate(directory);
    if (realDir.empty()) return files;
    std::error_code ec;
    const fs::path root(realDir);
    fs::recursive_directory_iterator it(root, ec), end;
    if (ec) return files;
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        if (it->is_directory(ec)) continue;
        files.push_back(it->path().lexically_relative(root).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace files
}  // namespace zubo
