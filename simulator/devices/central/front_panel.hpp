#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vumo::sim {

/// In the order of their bits in the key word.
enum class Key { F1, Up, Cancel, Left, Right, F2, Down, Enter };

/// What the menu can ask of the central unit.
enum class PanelCommand { FunctionTest, ResetDetectors, ToggleCloseAll };

/// How many modules are in each condition, in the order of the central unit's counters.
struct ModuleCounts {
    int fire = 0;
    int silent = 0;
    int damper_errors = 0;
    int service = 0;
    int testing = 0;
};

/// What the central unit has to show.
struct PanelFacts {
    std::vector<std::string> about;
    ModuleCounts counts;
    /// A line for each module.
    std::vector<std::string> modules;
    bool closing_all = false;
};

struct Display {
    static constexpr int row_count = 4;
    static constexpr int column_count = 17;

    std::array<std::string, row_count> rows;
    int cursor_row = 0;
};

/// The central unit's menu: a ring of pages, each a title above a list that scrolls under the cursor.
class FrontPanel {
public:
    std::optional<PanelCommand> press(Key key, const PanelFacts& facts);
    [[nodiscard]] Display display(const PanelFacts& facts) const;

private:
    enum class Page { Status, Modules, Commands, Help, About };

    [[nodiscard]] std::vector<std::string> lines(const PanelFacts& facts) const;
    void open(Page page);
    void turn(int pages);

    Page page_ = Page::Status;
    int line_ = 0;
};

} // namespace vumo::sim
