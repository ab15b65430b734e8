#pragma once

// The rows of truth_table.json for one program's rig: each operation that writes a unit against each fault that can
// strike it, with what the operation must report and what the unit must then hold.

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "tests/support/paths.hpp"
#include "tests/system/faults/fault_names.hpp"

namespace vumo::test {

struct TruthRow {
    std::string operation;
    std::string fault;
    /// The operation as the table gives it, with the unit, memory and parameter of the word that it writes.
    nlohmann::json entry;
    /// "reports", "holds" and "names".
    nlohmann::json expected;

    /// The simulator's control commands that inflict the fault on the word that the operation writes.
    std::vector<std::string> commands() const;
    [[nodiscard]] std::string caseName() const { return case_name_of(operation + " " + fault); }
};

inline void PrintTo(const TruthRow& row, std::ostream* out) {
    *out << row.operation << " / " << row.fault;
}

inline const nlohmann::json& truth_table() {
    static const auto table =
        nlohmann::json::parse(std::ifstream(source_folder() / "tests/system/faults/truth_table.json"));
    return table;
}

/// The rows whose operation that program runs, leaving out those that cannot happen.
inline std::vector<TruthRow> truth_rows_of(std::string_view program) {
    std::vector<TruthRow> rows;
    for (const auto& operation : truth_table()["operations"]) {
        if (operation["program"] != program) {
            continue;
        }
        for (const auto& [fault, expected] : operation["rows"].items()) {
            if (!expected.contains("cannot happen")) {
                rows.push_back({operation["name"], fault, operation, expected});
            }
        }
    }
    return rows;
}

inline std::vector<std::string> TruthRow::commands() const {
    for (const auto& listed : truth_table()["faults"]) {
        if (listed["name"] != fault) {
            continue;
        }
        std::vector<std::string> lines;
        for (const std::string command : listed["ctl"]) {
            lines.push_back(fmt::format(fmt::runtime(command), fmt::arg("unit", entry["unit"].get<std::string>()),
                                        fmt::arg("memory", entry["memory"].get<std::string>()),
                                        fmt::arg("param", entry["param"].get<int>())));
        }
        return lines;
    }
    throw std::runtime_error("No such fault: " + fault);
}

/// What a window says once the operation has ended.
struct TruthReport {
    /// By the operation's own measure of success, which the table gives.
    bool success = false;
    std::string text;
    /// The value that a window shows for the written word, where one does.
    std::optional<std::string> shown;
};

/// What the unit holds, read beside the bus, in the operation's terms.
struct TruthHeld {
    std::string value;
    /// What it holds once the write has been taken as it was sent.
    std::string written;
    /// What a window that shows the word should show.
    std::string shown = value;
};

/// A success only with the written value in the unit, a failure otherwise, no value that the unit does not hold, and
/// the row's own outcome.
inline void expect_truth(const TruthRow& row, const TruthReport& report, const TruthHeld& held) {
    const bool holdsWritten = held.value == held.written;
    SCOPED_TRACE("the window says \"" + report.text + "\" and shows " + report.shown.value_or("nothing") +
                 "; the unit holds " + held.value);
    EXPECT_EQ(report.success, holdsWritten)
        << (report.success ? "a success without the written value" : "a failure although the unit took the write");
    if (report.shown) {
        EXPECT_EQ(*report.shown, held.shown) << "a value that the unit does not hold";
    }
    const auto& expected = row.expected;
    if (expected["reports"] != "either") {
        EXPECT_EQ(report.success, expected["reports"] == "success") << "the outcome of the row";
    }
    if (expected["holds"] != "either") {
        EXPECT_EQ(holdsWritten, expected["holds"] == "written") << "what the unit holds after the row";
    }
    // In any case, since a window may put the words at the start of a sentence or in a heading.
    if (!report.success && expected.contains("names")) {
        const auto lower = [](std::string text) {
            std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
            return text;
        };
        EXPECT_THAT(lower(report.text), testing::HasSubstr(lower(expected["names"].get<std::string>())))
            << "the failure does not name what happened";
    }
}

} // namespace vumo::test
