#pragma once
// The pieces the player may still place: a count per blueprint, -1 for
// pieces without limit (the level editor's palette), shown as icons with
// their counts in the building screen's list box. Without a list box the
// toolbar keeps its counts alone.

#include <cstdint>
#include <map>
#include <string>

#include "gui/ModalDialog.h"

namespace zubo {

class ListBoxExt;
class Object;
class ObjectManager;
class Screen;
class Widget;

class Toolbar {
public:
    static constexpr std::int32_t kUnlimited = -1;

    // The list box that shows the pieces and the gear wheel that turns when
    // it scrolls.
    // Both are looked up by name, so a screen loaded again is followed.
    void Attach(Screen& screen, const std::string& list, const std::string& contraption);

    // A known blueprint gets one more; a new one is stored with `count`.
    void Add(const std::string& blueprint, std::int32_t count);
    // One fewer (never for an unlimited entry); an entry that reaches 0 goes.
    void Take(const std::string& blueprint);
    // The stored count, 0 without an entry.
    std::int32_t Count(const std::string& blueprint) const;
    void Clear();

    const std::map<std::string, std::int32_t>& Entries() const { return entries_; }
    // The piece shown by the list item, or none.
    Object* ItemObject(int index) const;
    ListBoxExt* List() const;

private:
    void Label(const std::string& blueprint);
    int ItemOf(const std::string& blueprint) const;
    void RemoveItem(int index);

    std::map<std::string, std::int32_t> entries_;
    ProxyWidget list_;
};

}  // namespace zubo
