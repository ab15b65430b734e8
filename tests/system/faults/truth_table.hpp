#pragma once

// The rows of truth_table.json for one program's rig: each operation that writes a unit against each fault that can
// strike it, with what the operation must report and what the unit must then hold.

#include <algorithm>
#include <cctype>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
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
    /// "reports", "holds" and "names", a text or a list of texts that a failure must all contain.
    nlohmann::json expected;

    /// The simulator's control commands that inflict the fault on the word that the operation writes.
    std::vector<std::string> commands() const;
    [[nodiscard]] std::string caseName() const { return case_name_of(operation + " " + fault); }
};

inline void PrintTo(const TruthRow& row, std::ostream* out) {
    *out << row.operation << " / " << row.fault;
}

/// The programs that have a rig of the table's rows.
inline constexpr std::initializer_list<std::string_view> truth_table_programs{"field manager", "workbench", "editor"};

/// Refuses a table in which an operation leaves out a fault, names a program that has no rig, or a row says what no
/// rig can check: a row that is missing, or of a program that no rig runs, would otherwise pass unseen.
inline void check_truth_table(const nlohmann::json& table) {
    const auto fail = [](const std::string& what) { throw std::runtime_error("truth_table.json: " + what); };
    const auto one_of = [](const nlohmann::json& value, std::initializer_list<std::string_view> allowed) {
        return value.is_string() && std::ranges::find(allowed, value.get<std::string>()) != allowed.end();
    };
    for (const auto& operation : table.at("operations")) {
        const std::string name = operation.at("name");
        if (!one_of(operation.value("program", nlohmann::json()), truth_table_programs)) {
            fail(name + " is run by no program that has a rig of the table");
        }
        const auto& rows = operation.at("rows");
        for (const auto& fault : table.at("faults")) {
            if (!rows.contains(fault.at("name"))) {
                fail(fmt::format("{} has no row for the fault \"{}\"", name, fault.at("name").get<std::string>()));
            }
        }
        if (rows.size() != table.at("faults").size()) {
            fail(name + " has a row for a fault that the table does not list");
        }
        for (const auto& [fault, expected] : rows.items()) {
            const auto where = name + " / " + fault;
            if (expected.contains("cannot happen")) {
                continue;
            }
            if (!one_of(expected.value("reports", nlohmann::json()), {"success", "failure", "either"})) {
                fail(where + ": \"reports\" is success, failure or either");
            }
            if (!one_of(expected.value("holds", nlohmann::json()), {"written", "old", "neither", "either"})) {
                fail(where + ": \"holds\" is written, old, neither or either");
            }
            if (const auto names = expected.value("names", nlohmann::json::array({""}));
                !names.is_string() &&
                (!names.is_array() || names.empty() ||
                 !std::ranges::all_of(names, [](const auto& text) { return text.is_string(); }))) {
                fail(where + ": \"names\" is a text or a list of texts");
            }
        }
    }
}

inline const nlohmann::json& truth_table() {
    static const auto table = [] {
        auto parsed = nlohmann::json::parse(std::ifstream(source_folder() / "tests/system/faults/truth_table.json"));
        check_truth_table(parsed);
        return parsed;
    }();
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
    /// What it held before the operation.
    std::string old;
    /// What a window that shows the word should show.
    std::string shown = value;
};

/// A success only with the written value in the unit, a failure otherwise, no value that the unit does not hold, and
/// the row's own outcome: "holds" is "written", "old", "neither" (such as a word stored wrong, or part of a write),
/// or "either" where the fault may fall before, during or after the write.
inline void expect_truth(const TruthRow& row, const TruthReport& report, const TruthHeld& held) {
    const bool holdsWritten = held.value == held.written;
    SCOPED_TRACE("the window says \"" + report.text + "\" and shows " + report.shown.value_or("nothing") +
                 "; the unit holds " + held.value + ", and held " + held.old + " before");
    EXPECT_EQ(report.success, holdsWritten)
        << (report.success ? "a success without the written value" : "a failure although the unit took the write");
    if (report.shown) {
        EXPECT_EQ(*report.shown, held.shown) << "a value that the unit does not hold";
    }
    const auto& expected = row.expected;
    if (expected["reports"] != "either") {
        EXPECT_EQ(report.success, expected["reports"] == "success") << "the outcome of the row";
    }
    if (expected["holds"] == "written") {
        EXPECT_EQ(held.value, held.written) << "the unit does not hold what was written";
    } else if (expected["holds"] == "old") {
        EXPECT_EQ(held.value, held.old) << "the unit no longer holds what it held before";
    } else if (expected["holds"] == "neither") {
        EXPECT_NE(held.value, held.written) << "the unit holds what was written";
        EXPECT_NE(held.value, held.old) << "the unit holds what it held before";
    }
    // In any case, since a window may put the words at the start of a sentence or in a heading.
    if (!report.success && expected.contains("names")) {
        const auto lower = [](std::string text) {
            std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
            return text;
        };
        const auto& names = expected["names"];
        for (const std::string name : names.is_array() ? names : nlohmann::json::array({names})) {
            EXPECT_THAT(lower(report.text), testing::HasSubstr(lower(name)))
                << "the failure does not name what happened";
        }
    }
}

} // namespace vumo::test
