#pragma once
// The ordered table of the game's global services. Start-up walks it from
// the top once the window exists; shutdown walks it back from the bottom.
// A row may use every service of the rows above it.

#include <functional>
#include <string>
#include <vector>

namespace zubo {

struct SubsystemRow {
    std::string name;
    std::function<bool()> start;
    std::function<bool()> stop;  // empty: the row has no stop step
};

class SubsystemTable {
public:
    explicit SubsystemTable(std::vector<SubsystemRow> rows) : rows_(std::move(rows)) {}

    // Starts every row not yet started; a row that fails is fatal.
    void StartAll();
    // Stops the started rows in reverse order; a row that fails is fatal.
    void StopAll();

    int StartedCount() const { return started_; }
    const std::vector<SubsystemRow>& Rows() const { return rows_; }

private:
    std::vector<SubsystemRow> rows_;
    std::size_t cursor_ = 0;  // position after the last started row
    int started_ = 0;
};

// The game's own table: 18 rows from "Profiler" to "World".
// With `headless` the graphics engine draws on the null device and needs no
// window (the level runner).
std::vector<SubsystemRow> GameSubsystemRows(bool headless = false);

}  // namespace zubo
