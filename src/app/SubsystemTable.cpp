/*
 * Starts rows top to bottom and stops the started ones bottom to top; cursor_ and started_ record
 * how far start-up got, so StopAll undoes only those rows.
 */
#include "app/SubsystemTable.h"

#include "diagnostics/Log.h"

namespace zubo {

void SubsystemTable::StartAll() {
    // A row with an empty name ends start-up; the rows after it stay unstarted.
    while (cursor_ < rows_.size() && !rows_[cursor_].name.empty()) {
        const SubsystemRow& row = rows_[cursor_];
        if (!row.start || !row.start()) Log::Fatal("Error Initializing %s", row.name.c_str());
        Log::Message("Initialized %s", row.name.c_str());
        ++started_;
        ++cursor_;
    }
}

void SubsystemTable::StopAll() {
    while (started_ > 0) {
        --cursor_;
        --started_;
        const SubsystemRow& row = rows_[cursor_];
        if (!row.stop) continue;
        if (!row.stop()) Log::Fatal("Error Shutting down %s", row.name.c_str());
        Log::Message("Shut down %s", row.name.c_str());
    }
}

}  // namespace zubo
