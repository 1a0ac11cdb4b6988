// The dependency table: its records, its damage and its cycles.
#include <gtest/gtest.h>

#include <random>

#include "base/Error.h"
#include "resources/loaders/DependencyTable.h"

namespace QVGame {
namespace {

// Writes the low byte first. The cast to unsigned gives negative numbers defined bytes: -1 becomes
// four times 0xff.
void PutInt(std::vector<uint8_t>& b, int32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(uint32_t(v) >> (8 * i)));
}

// Three names a, b, c, then the given integers as records.
std::vector<uint8_t> Table(const std::vector<int32_t>& records) {
    // The names take 10 bytes: four for the count 3, then a length byte and one letter for each
    // name. The records after them refer to the names as 0, 1 and 2.
    std::vector<uint8_t> b;
    PutInt(b, 3);
    for (const char* n : {"a", "b", "c"}) {
        b.push_back(1);
        b.push_back(uint8_t(n[0]));
    }
    for (int32_t v : records) PutInt(b, v);
    return b;
}

TEST(DependencyTableTest, RecordsAreReadUntilTheCountOrMinusOneAndDamageKeepsWhatCameBefore) {
    struct Case {
        std::vector<int32_t> records;
        bool raises;
        // What the map must hold afterwards, also when Parse raises: records completed before the
        // damage stay in it.
        std::map<std::string, std::vector<std::string>> kept;
    };
    // A record is an index, a count and that many indexes. In the first row 0, 2, 1, 2 gives a the
    // dependencies b and c, then 1, 0 and 2, 0 give b and c none. In the second row the -1 stands
    // where an index is due and ends the table, so the record for c is not read.
    const Case cases[] = {
        {{0, 2, 1, 2, 1, 0, 2, 0}, false, {{"a", {"b", "c"}}, {"b", {}}, {"c", {}}}},
        {{0, 1, 1, 1, 0, -1, 2, 1, 0}, false, {{"a", {"b"}}, {"b", {}}}},  // ends early
        {{0, 1, 1, 1, 1, 7}, true, {{"a", {"b"}}}},                        // index out of range
        {{0, 0, 0, 0}, true, {{"a", {}}}},                                 // listed twice
        {{0, 1, 1, 1, 5}, true, {{"a", {"b"}}}},                           // count beyond the bytes
        {{0, 1}, true, {}},                                                // cut short
    };
    for (const auto& c : cases) {
        DependencyTable::Map out;
        if (c.raises)
            EXPECT_THROW(DependencyTable::Parse(Table(c.records), out), Engine::FormatError);
        else
            DependencyTable::Parse(Table(c.records), out);
        EXPECT_EQ(out, c.kept) << ::testing::PrintToString(c.records);
    }
    DependencyTable::Map written;
    // A round trip through Write, with names of different lengths; index 1 in the first list is
    // "z".
    DependencyTable::Parse(DependencyTable::Write({"x/y", "z"}, {{1}, {}}), written);
    EXPECT_EQ(written, (DependencyTable::Map{{"x/y", {"z"}}, {"z", {}}}));
}

TEST(DependencyTableTest, TheEdgeThatClosesACycleIsDropped) {
    DependencyTable::Map table{{"a", {"b"}}, {"b", {"c", "d"}}, {"c", {"a"}}, {"d", {"d"}}};
    // From a the walk goes to b and c, where the edge back to a closes the cycle and is dropped.
    // The edge from b to d closes nothing and stays, while d loses the edge to itself.
    DependencyTable::DropCycles(table);
    EXPECT_EQ(table, (DependencyTable::Map{{"a", {"b"}}, {"b", {"c", "d"}}, {"c", {}}, {"d", {}}}));
}

TEST(DependencyTableTest, AChainLongerThanTheStackCouldHoldKeepsItsEdgesAndLosesItsCycle) {
    // 200000 bundles, each depending on the next, and the last on the first.
    constexpr int32_t n = 200000;
    std::vector<std::string> names;
    std::vector<std::vector<int32_t>> deps;
    for (int32_t i = 0; i < n; ++i) {
        names.push_back("b" + std::to_string(i));
        // The remainder closes the ring: bundle 199999 gets (199999 + 1) % 200000 = 0.
        deps.push_back({(i + 1) % n});
    }
    DependencyTable::Map table;
    DependencyTable::Parse(DependencyTable::Write(names, deps), table);
    // One call per bundle on the stack would go 200000 deep here, so the walk must not recurse
    // along the chain.
    DependencyTable::DropCycles(table);
    EXPECT_EQ(table["b0"], std::vector<std::string>{"b1"});
    EXPECT_EQ(table["b199998"], std::vector<std::string>{"b199999"});
    EXPECT_TRUE(table["b199999"].empty());  // the edge back to b0 closed the cycle
}

TEST(DependencyTableTest, MutatedTablesRaiseOrParseButNeverAllocateWhatIsNotThere) {
    const auto good = DependencyTable::Write({"ui/a", "ui/b", "shared"}, {{1, 2}, {2}, {}});
    // The fixed seed makes every run try the same tables, so a failure can be repeated.
    std::mt19937 rng(5);
    for (int round = 0; round < 3000; ++round) {
        auto bytes = good;
        const int edits = 1 + int(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            switch (rng() % 3) {
                case 0:
                    bytes[rng() % bytes.size()] = uint8_t(rng());
                    break;
                case 1:
                    // The new size is between 0 and one less than the old, so this edit shortens
                    // the table and may empty it.
                    bytes.resize(rng() % bytes.size());
                    break;
                default:
                    bytes[rng() % bytes.size()] = 0xff;
                    break;
            }
            // A further edit would take the remainder by a size of 0.
            if (bytes.empty()) break;
        }
        DependencyTable::Map out;
        // FormatError is the only accepted way to fail; another exception, such as one for an
        // oversized allocation, ends the test as a failure.
        try {
            DependencyTable::Parse(bytes, out);
        } catch (const Engine::FormatError&) {
        }
        // Runs on partly filled maps too, since a Parse that raised leaves its earlier records in
        // out.
        DependencyTable::DropCycles(out);
        EXPECT_LE(out.size(), 3u);
    }
}

}  // namespace
}  // namespace QVGame
