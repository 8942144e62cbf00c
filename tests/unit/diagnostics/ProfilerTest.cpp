// The profiler: sections measured inside each other, the figures of a
// refresh once a second, the keys, and the exact text of the table.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "diagnostics/Profiler.h"

namespace zubo {
namespace {

std::string Pad(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string Row(const std::string& name, const std::string& cycles, const std::string& calls,
                const std::string& percent, const std::string& mark) {
    return Pad(name, 40) + Pad(cycles, 20) + Pad(calls, 10) + Pad(percent, 6) + Pad(mark, 1) + "\n";
}

const std::string kHeader = Row("name", "cycles per call", "calls", "total%", " ");

// A profiler on a counter the test moves by hand.
struct Clocked {
    std::uint64_t now = 1000;
    Profiler profiler{"Frame", [this] { return now; }};

    // One section of `cycles`, with what `inside` measures inside it.
    template <typename Inside>
    void Measure(const char* name, std::uint64_t cycles, Inside inside) {
        ProfileEntry& entry = profiler.Begin(name);
        const std::uint64_t start = now;
        inside();
        now = start + cycles;
        profiler.End(entry);
    }
    void Measure(const char* name, std::uint64_t cycles) {
        Measure(name, cycles, [] {});
    }

    // A frame of 1000 cycles holding two "Physics" of 150 and one
    // "Drawing" of 400.
    void Frame() {
        Measure("Frame", 1000, [this] {
            Measure("Physics", 150);
            Measure("Physics", 150);
            Measure("Drawing", 400);
        });
    }
};

TEST(Profiler, SectionsBelongToTheSectionTheyAreMeasuredIn) {
    Clocked c;
    c.Frame();
    const auto& entries = c.profiler.Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "Frame");
    EXPECT_EQ(entries[0].parent, nullptr);
    EXPECT_EQ(entries[1].name, "Physics");
    EXPECT_EQ(entries[1].parent, &entries[0]);
    EXPECT_EQ(entries[2].name, "Drawing");
    EXPECT_EQ(entries[0].cycles, 1000u);
    EXPECT_EQ(entries[0].calls, 1u);
    EXPECT_EQ(entries[1].cycles, 300u);
    EXPECT_EQ(entries[1].calls, 2u);
    EXPECT_EQ(entries[2].cycles, 400u);
    // The same name outside the frame is another section.
    c.Measure("Physics", 10);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[3].parent, nullptr);
    EXPECT_EQ(entries[1].calls, 2u);
}

TEST(Profiler, FiguresAreRefreshedOnceASecondRelativeToTheRoot) {
    Clocked c;
    c.profiler.Toggle();
    c.Frame();
    c.profiler.Update(0.25f);
    // Enter the frame: its sections are shown.
    ASSERT_EQ(c.profiler.Current(), &c.profiler.Entries()[0]);
    c.profiler.EnterSelected();
    c.Frame();
    c.profiler.Update(0.5f);
    EXPECT_EQ(c.profiler.Entries()[1].percent, 0u);  // not yet a second
    c.Frame();
    c.profiler.Update(0.5f);  // 1.25 s: refreshed, 0.25 s kept
    const auto& e = c.profiler.Entries();
    // Three frames, three ticks.
    EXPECT_EQ(e[0].cyclesPerCall, 1000u);
    EXPECT_EQ(e[0].percent, 100u);
    EXPECT_EQ(e[0].callsPerRefresh, 1u);
    EXPECT_EQ(e[1].cyclesPerCall, 150u);
    EXPECT_EQ(e[1].percent, 30u);
    EXPECT_EQ(e[1].callsPerRefresh, 2u);
    EXPECT_EQ(e[2].cyclesPerCall, 400u);
    EXPECT_EQ(e[2].percent, 40u);
    EXPECT_EQ(e[2].callsPerRefresh, 1u);
    // The accumulators start afresh.
    EXPECT_EQ(e[1].cycles, 0u);
    EXPECT_EQ(e[1].calls, 0u);
    EXPECT_EQ(e[1].refreshes, 0u);
    // The next refresh comes 0.75 s later, not a whole second.
    c.Frame();
    c.profiler.Update(0.5f);
    EXPECT_EQ(e[0].calls, 1u);
    c.profiler.Update(0.25f);
    EXPECT_EQ(e[0].calls, 0u);
}

TEST(Profiler, TheTableText) {
    Clocked c;
    c.profiler.Toggle();
    // Shown alone, the header.
    EXPECT_EQ(c.profiler.Text(), kHeader);
    EXPECT_EQ(kHeader.size(), 78u);
    c.Frame();
    c.profiler.Update(1.0f);
    EXPECT_EQ(c.profiler.Text(), kHeader + Row("Frame", "1000", "1", "100", "*"));
    c.profiler.EnterSelected();
    c.Frame();
    c.profiler.Update(0.5f);
    c.profiler.NextLine();
    c.Frame();
    c.profiler.Update(0.5f);
    // Physics 30 % and Drawing 40 % of the frame: 30 % other.
    EXPECT_EQ(c.profiler.Text(), kHeader + Row("Physics", "150", "2", "30", " ") +
                                     Row("Drawing", "400", "1", "40", "*") + Row("Other", "", "", "30", "") +
                                     "\n" + Row("Frame", "1000", "1", "100", " "));
}

TEST(Profiler, NamesAreCutTo40CharactersAndTheTableTo2000) {
    Clocked c;
    c.profiler.Toggle();
    const std::string longName(50, 'n');
    c.Measure("Frame", 100, [&] {
        c.Measure(longName.c_str(), 10);
        for (int i = 0; i < 40; ++i) c.Measure(("Section " + std::to_string(i)).c_str(), 1);
    });
    c.profiler.Update(0.1f);
    c.profiler.EnterSelected();
    c.profiler.Update(0.1f);
    const std::string text = c.profiler.Text();
    EXPECT_LE(text.size(), Profiler::kMaxText);
    // The header and 24 rows of 78 characters fit, with the Other row cut.
    ASSERT_GE(text.size(), 25u * 78u);
    EXPECT_EQ(text.substr(78, 78), Row(std::string(40, 'n'), "0", "0", "0", "*"));
    EXPECT_EQ(text.substr(24 * 78, 78), Row("Section 22", "0", "0", "0", " "));
    EXPECT_EQ(text.find("Section 23"), std::string::npos);
    EXPECT_EQ(text.size(), Profiler::kMaxText);  // the Other row fills what is left
}

TEST(Profiler, TheKeysMoveTheSelectionAndWrap) {
    Clocked c;
    c.profiler.Toggle();
    c.Frame();
    c.profiler.Update(0.1f);
    c.profiler.EnterSelected();
    c.profiler.Update(0.1f);
    ASSERT_EQ(c.profiler.Shown().size(), 2u);
    EXPECT_EQ(c.profiler.Current()->name, "Physics");
    c.profiler.NextLine();
    c.profiler.Update(0.1f);
    EXPECT_EQ(c.profiler.Current()->name, "Drawing");
    c.profiler.NextLine();  // past the end: back to the first line
    c.profiler.Update(0.1f);
    EXPECT_EQ(c.profiler.Selection(), 0);
    c.profiler.PreviousLine();  // before the first: the first again
    c.profiler.Update(0.1f);
    EXPECT_EQ(c.profiler.Selection(), 0);
    EXPECT_EQ(c.profiler.Current()->name, "Physics");
    // Physics has no sections: entering shows an empty level.
    c.profiler.EnterSelected();
    c.profiler.Update(0.1f);
    EXPECT_EQ(c.profiler.Parent()->name, "Physics");
    EXPECT_TRUE(c.profiler.Shown().empty());
    EXPECT_EQ(c.profiler.Current(), nullptr);
    c.profiler.LeaveToParent();
    c.profiler.Update(0.1f);
    EXPECT_EQ(c.profiler.Parent()->name, "Frame");
    c.profiler.LeaveToParent();
    c.profiler.LeaveToParent();  // at the top already
    c.profiler.Update(0.1f);
    EXPECT_EQ(c.profiler.Parent(), nullptr);
    EXPECT_EQ(c.profiler.Current()->name, "Frame");
}

TEST(Profiler, WithTheDisplayOffTheKeysChangeNothing) {
    Clocked c;
    c.profiler.Toggle();
    c.Frame();
    c.profiler.Update(0.1f);
    c.profiler.EnterSelected();
    c.profiler.Update(0.1f);
    c.profiler.Toggle();
    ASSERT_FALSE(c.profiler.Enabled());
    c.profiler.NextLine();
    c.profiler.PreviousLine();
    c.profiler.PreviousLine();
    c.profiler.LeaveToParent();
    EXPECT_EQ(c.profiler.Selection(), 0);
    EXPECT_EQ(c.profiler.Parent()->name, "Frame");
    c.profiler.EnterSelected();
    EXPECT_EQ(c.profiler.Parent()->name, "Frame");
    // Nor does an update refresh anything: the frames gather uncounted.
    c.Frame();
    c.profiler.Update(5.0f);
    EXPECT_EQ(c.profiler.Entries()[0].calls, 2u);
    EXPECT_EQ(c.profiler.Entries()[0].refreshes, 2u);
    EXPECT_EQ(c.profiler.Entries()[0].cyclesPerCall, 0u);
}

TEST(Profiler, SwitchingOnStartsTheFiguresAfresh) {
    Clocked c;
    c.Frame();
    c.Frame();
    EXPECT_EQ(c.profiler.Entries()[0].calls, 2u);
    c.profiler.Toggle();
    EXPECT_EQ(c.profiler.Entries()[0].calls, 0u);
    EXPECT_EQ(c.profiler.Entries()[1].cycles, 0u);
}

TEST(Profiler, ScopesMeasureInTheRowsProfiler) {
    std::uint64_t now = 0;
    Profiler profiler("Frame", [&now] { return now; });
    {
        ProfileScope outside("Frame");  // no profiler yet: nothing measured
        now = 10;
    }
    EXPECT_EQ(profiler.Entries()[0].calls, 0u);
    SetProfiler(&profiler);
    {
        ProfileScope frame("Frame");
        ProfileScope inner("Inner");
        now = 30;
    }
    SetProfiler(nullptr);
    ASSERT_EQ(profiler.Entries().size(), 2u);
    EXPECT_EQ(profiler.Entries()[0].cycles, 20u);
    EXPECT_EQ(profiler.Entries()[1].cycles, 20u);
    EXPECT_EQ(profiler.Entries()[1].parent, &profiler.Entries()[0]);
}

}  // namespace
}  // namespace zubo
